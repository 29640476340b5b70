// Every shipped level over many seeds, played on the model by the built-in player: no pull the
// game calls safe brings the tower down, and no fresh throw names no safe block while the
// tower has one (Classic: every die names a safe block; double coding: every colour die and the
// shape die of the same number).
#include <gtest/gtest.h>

#include "engine/platform/system/random.h"
#include "game/core/configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/core_test_env.h"
#include "game/model/built_in_player.h"

namespace {

using game::BlockId;
using game::Match;
using game::MoveKind;
using game::PlayerMove;

constexpr game::MatchSettings kShippedSettings{3, 1, 4};
constexpr int kShippedSeeds = 40;

// Whether a fresh throw's dice name a safe block, when the tower has one.
void ExpectFreshThrowNamesASafeBlock(const Match& m, const std::string& where) {
    const std::vector<BlockId> safe = m.board().SafeBlocks();
    if (safe.empty()) return;
    auto isSafe = [&](BlockId id) { return std::find(safe.begin(), safe.end(), id) != safe.end(); };
    const auto& dice = m.dice().dice;
    switch (m.level().DiceGameplayType) {
        case game::DiceGameplayType::Classic:
            for (const game::Die& d : dice) EXPECT_TRUE(isSafe(d.from)) << where;
            break;
        case game::DiceGameplayType::DoubleCoding: {
            const int nc = m.level().NumberOfDicesColors, ns = m.level().NumberOfDicesShapes;
            for (int i = 0; i < std::min(nc, ns); ++i) {
                bool named = false;
                for (BlockId id : safe)
                    named = named || (m.board().piece(id).color == dice[i].color &&
                                      m.board().piece(id).shape == dice[nc + i].shape);
                EXPECT_TRUE(named) << where << ", pair " << i;
            }
            break;
        }
        default:
            break;  // Reroll names any block, safe or not
    }
}

TEST(ShippedLevelsModelTest, SafePullsStandAndFreshThrowsNameASafeBlock) {
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const auto& levels = game::LevelsConfiguration::instance().AllLevels;
    ASSERT_FALSE(levels.empty());
    int safePulls = 0;
    for (const auto& level : levels) {
        for (int seed = 0; seed < kShippedSeeds; ++seed) {
            const std::string where = level->name + " seed " + std::to_string(seed);
            engine::Random::InitState(static_cast<uint64_t>(seed));
            Match m = Match::Deal(*level, kShippedSettings);
            ExpectFreshThrowNamesASafeBlock(m, where + " first throw");
            int coins = 20;
            for (int move = 0; move < 200 && !m.Decided(); ++move) {
                const PlayerMove choice = game::ChooseMove(m, coins);
                if (choice.kind == PlayerMove::Kind::GiveUp) break;
                game::MoveResult r;
                if (choice.kind == PlayerMove::Kind::Pull) {
                    ASSERT_TRUE(m.board().IsSafe(choice.block)) << where;
                    r = m.Take(choice.block);
                    ++safePulls;
                    EXPECT_NE(r.outcome, game::MatchState::LostByFall)
                        << where << ": a pull called safe brought the tower down";
                } else if (choice.kind == PlayerMove::Kind::Chest) {
                    r = m.CollectChest();
                } else {
                    r = m.BuyReThrow(coins);
                }
                ASSERT_NE(r.kind, MoveKind::Refused) << where;
                coins += r.coinsPaid;
                if (r.newThrow && !r.throwHeldBack) ExpectFreshThrowNamesASafeBlock(m, where);
            }
        }
    }
    EXPECT_GT(safePulls, 1000);
}

}  // namespace
