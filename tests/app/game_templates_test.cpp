// The templates put the tower's bodies on the configured physics layers, so a tap's ray cast
// with BlockLayerMask() finds them, and the ground meets the bottom floor.
#include <gtest/gtest.h>

#include "app/recipes/game_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

using game::PhysicsLayersConfiguration;

class GameTemplatesTest : public test_support::TowerWorld {
  protected:
    void TearDown() override {
        TowerWorld::TearDown();
        app::RegisterGameTemplates();  // later tests in this process see the shipped layers
    }

    // What a straight-down tap over the tower's axis hits, from above the chest.
    engine::GameObject* HitFromAbove(uint32_t mask) {
        engine::Ray down{{0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
        auto hit = runtime->Service<engine::PhysicsWorld>().Raycast(down, 200.0f, mask);
        return hit ? hit->collider->gameObject() : nullptr;
    }
};

TEST_F(GameTemplatesTest, BodiesSitOnTheConfiguredLayersAndTheTapMaskFindsThem) {
    // Layers other than the shipped ones, so templates that kept their own numbers fail here.
    PhysicsLayersConfiguration layers;
    layers.BlockLayer = 3;
    layers.TreasureLayer = 5;
    PhysicsLayersConfiguration::SetInstance(layers);
    app::RegisterGameTemplates();
    BuildTower(Level(3));

    engine::GameObject* chest = tower->treasure->gameObject();
    engine::GameObject* topCentre = BlockAt(2, 1)->gameObject();
    EXPECT_EQ(chest->layer(), 5);
    EXPECT_EQ(topCentre->layer(), 3);
    for (int f = 0; f < 3; ++f)
        for (game::Block* block : tower->floor(f)->Blocks())
            EXPECT_EQ(block->gameObject()->layer(), 3) << "floor " << f;

    uint32_t mask = PhysicsLayersConfiguration::instance().BlockLayerMask();
    EXPECT_EQ(HitFromAbove(mask), chest) << "the chest on top is found first";
    EXPECT_EQ(HitFromAbove(engine::LayerMask(3)), topCentre) << "below it, the top floor";
    EXPECT_EQ(HitFromAbove(~mask), nullptr) << "nothing else in the tower is on another layer";
}

TEST_F(GameTemplatesTest, TheShippedGroundMeetsTheBottomOfTheFirstFloor) {
    BuildTower(Level(2));
    game::Block* block = BlockAt(0, 0);
    float halfHeight = block->gameObject()->GetComponent<engine::BoxCollider>()->size().y * 0.5f;
    EXPECT_NEAR(block->transform()->position().y - halfHeight,
                PhysicsLayersConfiguration::instance().GroundHeight, 1e-5f)
        << "PhysicsLayers.json's GroundHeight is half the block template's height below floor 0";
}

}  // namespace
