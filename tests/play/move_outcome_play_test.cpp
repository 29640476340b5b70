// A move is judged before the next one can start: played through pointer presses in the real
// scene on the simulated clock, a second press in any frame after a move never changes what
// the rules give that move (a win by block count, a fall), and a double-coding removal that
// reaches the winning count wins even when the dice left name no block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::BlockArrangement;
using game::DiceGameplayType;
using game::GameState;

// Frames from a move's press past its fall and win check (the hand-over to gravity and one
// gravity step, about 0.35 s at 60 frames a second), with a margin.
constexpr int kFramesPastTheCheck = 30;

class MoveOutcomePlayTest : public test_support::PlayWorld {
  protected:
    // A level of the given floors whose blocks all look alike, so that every die allows every
    // block and the dice of one throw last several moves: only the tower decides.
    static game::LevelSO AlikeLevel(DiceGameplayType type, std::vector<BlockArrangement> floors) {
        game::LevelSO level = Level(type, static_cast<int>(floors.size()), /*unlock=*/0);
        level.blockArrangement = std::move(floors);
        level.numberOfColors = level.numberOfShapes = 1;
        level.NumberOfDices = 3;
        level.RecomputeFlags();
        return level;
    }
    game::Block* BlockOf(int floor, game::BlockPosition position) const {
        for (game::Block* b : tower()->floor(floor)->Blocks())
            if (b->blockData->BlockPosition == position) return b;
        return nullptr;
    }
    // Plays on the clock until the level has ended (at most 5 s).
    void RunToTheEnd() {
        for (int i = 0; i < 300 && state() == GameState::Gameplay; ++i) runtime->Step();
    }
    void Restart() {
        runtime.reset();
        env.reset();
    }
};

TEST_F(MoveOutcomePlayTest, ASecondPressInAnyFrameNeverTakesTheWinByCountAway) {
    for (int frame = 0; frame <= kFramesPastTheCheck; ++frame) {
        SCOPED_TRACE("second press " + std::to_string(frame) + " frames after the winning one");
        // Four blocks: a full floor and a centre block on it. Any block taken leaves three.
        Start({AlikeLevel(DiceGameplayType::Classic,
                          {BlockArrangement::FullFloor, BlockArrangement::OneCenter}),
               Level(DiceGameplayType::Classic, 5)});
        const int winCount = game::GameplayConfiguration::instance().WinStateBlocksOnBoard;
        ASSERT_EQ(winCount, 3) << "the tower is built for three";
        Press(ScreenPointOf(BlockOf(1, game::BlockPosition::Center)));
        ASSERT_EQ(BlocksStanding(), winCount);
        runtime->StepFrames(frame);
        if (state() == GameState::Gameplay)
            Press(ScreenPointOf(BlockOf(0, game::BlockPosition::Negative)));
        RunToTheEnd();
        EXPECT_EQ(state(), GameState::GameOverWin);
        EXPECT_EQ(BlocksStanding(), winCount) << "the second press took a block";
        EXPECT_EQ(manager().Progress.Level, 1);
        Restart();
    }
}

TEST_F(MoveOutcomePlayTest, APressOnTheLoneEdgeBlockBeforeTheFallCheckNeverSavesTheTower) {
    for (int frame = 0; frame <= kFramesPastTheCheck; ++frame) {
        SCOPED_TRACE("press on the lone block " + std::to_string(frame) + " frames after");
        // Taking floor 1's centre leaves its edge block alone: the tower falls. Taking that one
        // too would empty the floor, let floor 2 drop in, and leave a tower that stands.
        Start({AlikeLevel(DiceGameplayType::Reroll,
                          {BlockArrangement::FullFloor, BlockArrangement::TwoLeft,
                           BlockArrangement::FullFloor})});
        game::Block* lone = BlockOf(1, game::BlockPosition::Negative);
        ASSERT_NE(lone, nullptr);
        const glm::vec2 loneAt = ScreenPointOf(lone);
        Press(ScreenPointOf(BlockOf(1, game::BlockPosition::Center)));
        runtime->StepFrames(frame);
        if (state() == GameState::Gameplay) Press(loneAt);
        RunToTheEnd();
        EXPECT_EQ(state(), GameState::GameOverLose);
        EXPECT_EQ(manager().LastLoss, game::LevelLoss::TowerFell);
        Restart();
    }
}

// The removal that brings a double-coding tower down to the winning count may leave a colour
// die and a shape die that name no block: no move is needed any more, and the level is won.
TEST_F(MoveOutcomePlayTest, DoubleCodingAtTheWinningCountWinsWhateverTheDiceLeftName) {
    game::LevelSO level = Level(DiceGameplayType::DoubleCoding, 2, /*unlock=*/0);
    level.blockArrangement = {BlockArrangement::FullFloor, BlockArrangement::OneCenter};
    level.NumberOfDicesColors = level.NumberOfDicesShapes = 2;
    level.RecomputeFlags();
    // A seed whose first throw allows a block after which the two dice left name no block.
    for (uint64_t seed = 1; seed < 400; ++seed) {
        Start({level, Level(DiceGameplayType::Classic, 5)}, seed);
        for (game::Block* b : AllowedBlocks(true)) {
            game::BlockDataList left = rules()->AllDicesLeft;
            const game::BlockData& record = *b->blockData;
            auto colour = std::ranges::find_if(
                left, [&](const auto& f) { return f->BlockColor == record.BlockColor; });
            left.erase(colour);
            auto shape = std::ranges::find_if(
                left, [&](const auto& f) { return f->BlockShape == record.BlockShape; });
            left.erase(shape);
            const game::BlockData& a = *left[0];
            const game::BlockData& c = *left[1];
            game::BlockData wanted = a.BlockColor == game::BlockColor::NoColor
                                         ? game::BlockData(c.BlockColor, a.BlockShape)
                                         : game::BlockData(a.BlockColor, c.BlockShape);
            bool named = false;
            for (int f = 0; f < tower()->floorCount(); ++f)
                for (game::Block* other : tower()->floor(f)->Blocks())
                    named |= other != b && other->blockData->Matches(wanted);
            if (named) continue;

            SCOPED_TRACE("seed " + std::to_string(seed));
            Press(ScreenPointOf(b));
            EXPECT_EQ(state(), GameState::Gameplay) << "no loss declared at the winning count";
            RunToTheEnd();
            EXPECT_EQ(state(), GameState::GameOverWin);
            EXPECT_EQ(manager().Progress.Level, 1);
            return;
        }
        Restart();
    }
    FAIL() << "no seed gave a throw whose dice left name no block";
}

}  // namespace
