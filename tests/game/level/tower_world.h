// TowerWorld: a fixture with a runtime, the gameplay tuning the tower tests reason with, the
// game's tower, block and chest templates, and helpers to build and inspect a tower without
// the rest of the game. The bus must be empty when the world is torn down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/runtime.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/level_so.h"
#include "support/bus_probe.h"

namespace game {
class Tower;
class Floor;
class Block;
}  // namespace game

namespace test_support {

class TowerWorld : public BusTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Tuning used unless a test changes it before building: FloorHeight 1, GravityDelay 0.05,
    // FallSpeed 4, WinStateBlocksOnBoard 3.
    game::GameplayConfiguration& tuning() { return tuning_; }
    void ApplyTuning();

    static game::LevelSO Level(int floors, std::vector<game::BlockArrangement> layout = {},
                               int unlockFloor = 5);
    // Builds a tower as the level manager does (template, floors, blocks, chest) and deals
    // records of colour k mod 3 and shape k mod 3 in build order, unshuffled.
    game::Tower* BuildTower(const game::LevelSO& level);
    // Block j of floor f, by list order.
    game::Block* BlockAt(int f, int j);
    // Slots of the blocks floor f lists, in list order.
    std::vector<game::BlockPosition> Slots(int f);

    std::unique_ptr<engine::Runtime> runtime;
    game::Tower* tower = nullptr;

  private:
    game::GameplayConfiguration tuning_;
};

}  // namespace test_support
