// simulate plays the game model; the game's autoplayer plays the real scene through pointer
// presses. On seeded games of every shipped level the two must make the same moves, in the
// same order, to the same end: then the win rates simulate prints are the game's.
#include <gtest/gtest.h>

#include <sstream>

#include "app/tools/simulate.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/levels_configuration.h"

namespace {

std::string Describe(const std::vector<app::PlayedMove>& moves) {
    std::ostringstream text;
    for (const app::PlayedMove& m : moves) text << m.kind << ":" << m.block << ":" << m.outcome << " ";
    return text.str();
}

TEST(SimulateAgreementTest, TheModelAndTheAutoplayerMakeTheSameMovesOnEverySeed) {
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const int levels = static_cast<int>(game::LevelsConfiguration::instance().AllLevels.size());
    ASSERT_GT(levels, 0);
    int games = 0, wins = 0;
    for (int level = 0; level < levels; ++level) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", seed " + std::to_string(seed));
            const app::PlayedGame model = app::PlayGameOnModel(level, seed);
            const app::PlayedGame scene = app::PlayGameInScene(level, seed);
            EXPECT_EQ(Describe(scene.moves), Describe(model.moves));
            EXPECT_EQ(scene.outcome.won, model.outcome.won);
            EXPECT_EQ(scene.outcome.moves, model.outcome.moves);
            ++games;
            wins += model.outcome.won;
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, games) << "some games are lost, so the losses agree too";
}

}  // namespace
