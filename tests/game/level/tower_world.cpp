/*
 * Gives each test a live engine runtime with fixed gameplay tuning, builds towers from level
 * descriptions and takes everything down afterwards. SetUp publishes the tuning and registers the
 * templates first, because BuildTower instantiates the tower from one of them. BuildTower stores
 * its result in the shared tower pointer, which BlockAt and Slots read, so both need a tower built
 * before them and follow the latest one.
 */
#include "game/level/tower_world.h"

#include "app/recipes/game_templates.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/core/assets_configuration.h"
#include "game/core/configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"

namespace test_support {

void TowerWorld::SetUp() {
    BusTest::SetUp();
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    runtime = std::make_unique<engine::Runtime>();
    tuning_.FloorHeight = 1.0f;
    tuning_.GravityDelay = 0.05f;
    tuning_.FallSpeed = 4.0f;
    tuning_.WinStateBlocksOnBoard = 3;
    ApplyTuning();
    app::RegisterGameTemplates();
    runtime->Service<engine::PhysicsWorld>().SetGround(
        game::PhysicsLayersConfiguration::instance().GroundHeight);
}

void TowerWorld::TearDown() {
    tower = nullptr;
    // The runtime goes before the configuration is reset and the bus is handed back to the base
    // class, so its objects are gone by then.
    runtime.reset();
    game::Configuration::ResetInstancesForTests();
    BusTest::TearDown();
}

void TowerWorld::ApplyTuning() {
    game::GameplayConfiguration::SetInstance(tuning_);
}

game::LevelSO TowerWorld::Level(int floors, std::vector<game::BlockArrangement> layout,
                                int unlockFloor) {
    game::LevelSO level;
    level.name = "Fixture";
    level.towerHeight = floors;
    level.TreasurePrefab = "Chest";
    level.TreasureUnlockFloor = unlockFloor;
    level.blockArrangement = layout;
    // Pads a short layout with full floors and cuts a long one: seven floors with no layout give
    // seven full floors.
    level.blockArrangement.resize(floors, game::BlockArrangement::FullFloor);
    return level;
}

game::Tower* TowerWorld::BuildTower(const game::LevelSO& level) {
    // The tower works on a shared copy, so callers may pass a temporary level.
    auto shared = std::make_shared<const game::LevelSO>(level);
    engine::GameObject* go =
        engine::Templates::Instantiate(game::AssetsConfiguration::instance().TowerPrefab);
    tower = go->GetComponent<game::Tower>();
    tower->CreateBlocks(shared);
    tower->CreateTreasureOnTop(shared);
    game::BlockDataList records;
    for (int k = 0; k < tower->GetStartNumberOfBlocks(); ++k)
        records.push_back(std::make_shared<game::BlockData>(static_cast<game::BlockColor>(k % 3),
                                                            static_cast<game::BlockShape>(k % 3)));
    tower->SetupBlocks(records);
    return tower;
}

game::Block* TowerWorld::BlockAt(int f, int j) {
    // Removals shorten the list, so the same j can name another block afterwards; at() throws when
    // j is past the end.
    return tower->floor(f)->Blocks().at(j);
}

std::vector<game::BlockPosition> TowerWorld::Slots(int f) {
    std::vector<game::BlockPosition> slots;
    for (game::Block* b : tower->floor(f)->Blocks()) slots.push_back(b->blockData->BlockPosition);
    return slots;
}

}  // namespace test_support
