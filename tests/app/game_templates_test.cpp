// The templates put the tower's bodies on the configured physics layers, so a tap's ray cast
// with BlockLayerMask() finds them, and the ground meets the bottom floor.
#include <gtest/gtest.h>

#include "app/recipes/game_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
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

// A tap is answered by what the player sees: the chest's collider is the box its drawn model
// fills (the lid closed), so a tap just beside or above the lid reaches the block behind it.
TEST_F(GameTemplatesTest, TheChestColliderIsTheBoxOfItsDrawnModel) {
    BuildTower(Level(3));
    engine::GameObject* chest = tower->treasure->gameObject();
    const engine::Transform& root = *chest->transform();
    std::vector<engine::MeshRenderer*> meshes;
    chest->GetComponentsInChildren(meshes);
    ASSERT_FALSE(meshes.empty());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const engine::MeshRenderer* renderer : meshes) {
        const glm::vec3 a = renderer->mesh->boundsMin(), b = renderer->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
            p = root.InverseTransformPoint(renderer->transform()->TransformPoint(p));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    const auto* collider = chest->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const glm::vec3 min = collider->center() - collider->size() * 0.5f;
    const glm::vec3 max = collider->center() + collider->size() * 0.5f;
    constexpr float kSlack = 0.02f;  // world units
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        EXPECT_NEAR(min[axis], lo[axis], kSlack);
        EXPECT_NEAR(max[axis], hi[axis], kSlack);
    }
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
