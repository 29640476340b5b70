// PlayWorld: the real game scene, headless, played as a person would: presses are pointer
// events at the screen points of blocks (projected through the main camera), time is the
// simulated clock. The data folder is a fresh temporary one; the level list is the fixture's.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/runtime.h"
#include "game/core/core_test_env.h"
#include "game/core/game_state.h"
#include "game/core/level_so.h"
#include "game/core/player_progress.h"
#include "support/bus_probe.h"

namespace game {
class Block;
class Tower;
class GameplayDice;
class GameManager;
}  // namespace game

namespace test_support {

class PlayWorld : public BusTest {
  protected:
    void TearDown() override;

    // A level of `floors` full floors under the given rules (the chest unlocks at `unlock`).
    static game::LevelSO Level(game::DiceGameplayType type, int floors, int unlock = 2);
    // Builds the game scene with these levels on a seeded generator, steps into Gameplay and
    // waits for the first throw to land.
    void Start(std::vector<game::LevelSO> levels, uint64_t seed = 1);
    // Steps until the dice of a throw have been shown (at most 10 s).
    void WaitForDice();
    // When set, Start saves this record in the fresh data folder first (a returning player).
    std::optional<game::PlayerProgress> savedRecord;
    // The rule cards count as seen (in the saved record, made when there is none), so that a
    // play test taps the tower at once; the card tests clear it.
    bool ruleCardsSeen = true;
    // When set, Start calls it once the runtime exists, before the scene is built (a display
    // size, a renderer).
    std::function<void()> onWorldMade;

    // A press and release at display pixels, then one frame.
    void Press(glm::vec2 pixels);
    // Where the block's centre shows on the display, pixels from the bottom left.
    glm::vec2 ScreenPointOf(const game::Block* block) const;
    // Steps until the move's input lock is released or the level has ended (at most 10 s), and
    // then until a new throw has been shown.
    void Settle();

    game::Tower* tower() const;
    game::GameplayDice* rules() const;
    game::GameManager& manager() const;
    game::GameState state() const;
    bool inputLocked() const;
    // The standing blocks the current dice allow, bottom floor first.
    std::vector<game::Block*> AllowedBlocks() const;
    // Of those, the ones whose removal leaves their floor standing (or all of them: `safe` false
    // keeps only the ones that bring the tower down).
    std::vector<game::Block*> AllowedBlocks(bool safe) const;
    int BlocksStanding() const;

    std::unique_ptr<testenv::CoreEnvironment> env;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace test_support
