// The pace of play on the shipped levels and dice data: a player who taps an allowed block in
// every frame gets a tap taken within 1.6 s of each throw, the first throw of a level and the
// throws that follow the tap on a throw's last die (whose move holds its own input lock) alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/levels_configuration.h"
#include "game/level/block.h"
#include "play/play_world.h"

namespace {

using game::GameState;

constexpr float kLongestWait = 1.6f;  // seconds from a throw to the first tap taken

// Simulated time of every throw and of the first block taken after it.
class PaceWatcher : public engine::Component {
  public:
    struct Throw {
        float at = 0.0f;
        float firstTakenAt = -1.0f;
    };
    std::vector<Throw> throws;

  protected:
    void OnEnable() override {
        subscriptions_.Add<game::Message::OnSetDices>(this, &PaceWatcher::OnSetDices);
        subscriptions_.Add<game::Message::OnBlockRemoved>(this, &PaceWatcher::OnBlockRemoved);
    }
    void OnDisable() override { subscriptions_.Clear(); }

  private:
    static float Now() { return engine::Runtime::Current()->time().unscaledTime; }
    // Taken first: the tap that uses a throw's last die belongs to that throw, and the next
    // throw starts within the same broadcast.
    void OnBlockRemoved(engine::Ref<game::Block>, glm::vec3) {
        if (!throws.empty() && throws.back().firstTakenAt < 0) throws.back().firstTakenAt = Now();
    }
    void OnSetDices(int, game::BlockDataList, game::BlockDataList) { throws.push_back({Now()}); }

    game::BusSubscriptions subscriptions_;
};

class PaceTest : public test_support::PlayWorld,
                 public ::testing::WithParamInterface<std::string> {
  protected:
    static game::LevelSO Shipped(const std::string& name) {
        game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
        for (const auto& level : game::LevelsConfiguration::instance().AllLevels)
            if (level->name == name) {
                game::LevelSO copy = *level;
                game::Configuration::ResetInstancesForTests();
                return copy;
            }
        ADD_FAILURE() << "no shipped level " << name;
        return {};
    }
};

// Levels of each rule set with their own dice counts (Reroll's 6 throws four dice, double
// coding's 11 six).
TEST_P(PaceTest, EveryThrowTakesATapWithinTheLongestWait) {
    // The watcher must see the level's first throw: it subscribes before the scene is built.
    PaceWatcher* watcher = nullptr;
    onWorldMade = [&] {
        watcher = engine::CreateGameObject("PaceWatcher")->AddComponent<PaceWatcher>();
    };
    Start({Shipped(GetParam())}, 3);
    ASSERT_TRUE(watcher);
    // Safe blocks first; a level lost or won is played again, as a player retries.
    for (int frame = 0; frame < 60 * 90 && watcher->throws.size() < 12; ++frame) {
        if (state() != GameState::Gameplay) {
            runtime->Advance(3.0f);
            manager().StartLevel();
            for (int i = 0; i < 60 && state() != GameState::Gameplay; ++i) runtime->Step();
            continue;
        }
        auto blocks = AllowedBlocks(true);
        if (blocks.empty()) blocks = AllowedBlocks(false);
        if (blocks.empty()) {
            runtime->Step();
            continue;
        }
        Press(ScreenPointOf(blocks.front()));
    }
    int measured = 0;
    float longest = 0.0f;
    for (size_t i = 0; i < watcher->throws.size(); ++i) {
        const PaceWatcher::Throw& t = watcher->throws[i];
        if (t.firstTakenAt < 0) continue;  // the level ended on this throw's moves
        ++measured;
        longest = std::max(longest, t.firstTakenAt - t.at);
        EXPECT_LE(t.firstTakenAt - t.at, kLongestWait) << "throw " << i << " at " << t.at << " s";
    }
    EXPECT_GE(measured, 6);
    std::printf("%s: the longest wait from a throw to a tap taken, %.2f s over %d throws\n",
                GetParam().c_str(), longest, measured);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PaceTest,
                         ::testing::Values("Level_02", "Level_06", "Level_11"));

}  // namespace
