// A save file with odd counters, as the game plays on from it: the funnel never reports a level
// below 0, and the attempt and level counters stop at the int range instead of wrapping.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core_test_env.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/time/runtime.h"
#include "game/core/configuration.h"
#include "game/core/encryptor.h"
#include "game/core/game_manager.h"
#include "game/core/vela_analitics_manager.h"
#include "support/bus_probe.h"

namespace {

constexpr int kMax = std::numeric_limits<int32_t>::max();

class ProgressCountersTest : public test_support::BusTest {
  protected:
    // A win rates the level by the shipped stars rule.
    ProgressCountersTest() { game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR); }
    void TearDown() override {
        runtime.reset();
        game::Configuration::ResetInstancesForTests();
        BusTest::TearDown();
    }
    // The game's core objects over a save file holding `json`, through the first frame.
    game::GameManager& StartFrom(const char* json) {
        EXPECT_TRUE(engine::WriteFileAtomically(env.data.path() / "qfpp",
                                                game::Encryptor::EncryptBase64(json)));
        runtime.emplace();
        auto* gm = engine::CreateGameObject("GameManager")->AddComponent<game::GameManager>();
        engine::CreateGameObject("Analytics")->AddComponent<game::VelaAnaliticsManager>();
        runtime->Step();
        return *gm;
    }
    const engine::AnalyticsEvent& Last() const { return env.analytics->events.back(); }

    testenv::CoreEnvironment env;
    std::optional<engine::Runtime> runtime;
};

TEST_F(ProgressCountersTest, NegativeLevelIsLevelZeroForTheFunnel) {
    game::GameManager& gm = StartFrom(R"({"Level": -3, "levelAttemptNum": -1})");
    EXPECT_EQ(gm.Progress.Level, 0);
    ASSERT_FALSE(env.analytics->events.empty());
    EXPECT_EQ(Last().event, "level_start");
    EXPECT_EQ(Last().level, 0);
    EXPECT_EQ(Last().attempt, 1);
    gm.OnLevelLose(false);
    EXPECT_EQ(Last().event, "level_fail");
    EXPECT_EQ(Last().level, 0);
}

TEST_F(ProgressCountersTest, HugeCountersStopAtTheIntRange) {
    game::GameManager& gm = StartFrom(R"({"Level": 99999999999, "levelAttemptNum": 99999999999})");
    EXPECT_EQ(Last().level, kMax);
    EXPECT_EQ(Last().attempt, kMax);
    gm.OnLevelLose(false);
    EXPECT_EQ(gm.Progress.levelAttemptNum, kMax);
    gm.RestartLevel();
    EXPECT_EQ(gm.Progress.levelAttemptNum, kMax);
    gm.OnLevelWin();
    EXPECT_EQ(gm.Progress.Level, kMax);
    EXPECT_EQ(gm.Progress.levelAttemptNum, 1);
}

}  // namespace
