// Level generation and the level's outcome, through the game's real scene.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/scene/game_scene.h"
#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "game/core/core_test_env.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/rules/level_manager.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "support/bus_probe.h"

namespace {

using game::Bus;
using game::GameManager;
using game::GameState;
using game::Message;

// What the rest of the game would see of a level start and its end.
class LevelWatcher : public engine::Component {
  public:
    // Only LockInput(true) adds to locks, so a later release leaves the count as it was. Tests
    // compare it before and after a step.
    int towersReady = 0, levelsReady = 0, locks = 0, payouts = 0;
    // The first flag is an "any block has data" result, taken again at each tower announcement;
    // the second is an "every block has data" result, taken at each level announcement.
    bool recordsAtTowerReady = false, allDealtAtLevelReady = false;

  protected:
    void OnEnable() override {
        Bus<Message::OnTowerReady>::AddListener(
            game::MakeCallback(this, &LevelWatcher::OnTowerReady));
        Bus<Message::OnLevelReady>::AddListener(
            game::MakeCallback(this, &LevelWatcher::OnLevelReady));
        Bus<Message::LockInput>::AddListener(game::MakeCallback(this, &LevelWatcher::Lock));
        Bus<Message::OnTreasureCoins>::AddListener(game::MakeCallback(this, &LevelWatcher::Payout));
    }
    // Passes the same object and method pairs as OnEnable, so a listener added there needs its
    // counterpart here.
    void OnDisable() override {
        Bus<Message::OnTowerReady>::RemoveListener(
            game::MakeCallback(this, &LevelWatcher::OnTowerReady));
        Bus<Message::OnLevelReady>::RemoveListener(
            game::MakeCallback(this, &LevelWatcher::OnLevelReady));
        Bus<Message::LockInput>::RemoveListener(game::MakeCallback(this, &LevelWatcher::Lock));
        Bus<Message::OnTreasureCoins>::RemoveListener(
            game::MakeCallback(this, &LevelWatcher::Payout));
    }

  private:
    void OnTowerReady(engine::Ref<game::Tower> tower) {
        ++towersReady;
        // Cleared for each tower, so after a restart the flag describes the newest one and not a
        // mix of both.
        recordsAtTowerReady = false;
        for (game::Floor* f : Floors(*tower))
            for (game::Block* b : f->Blocks())
                recordsAtTowerReady |= static_cast<bool>(b->blockData);
        // Kept because OnLevelReady receives only the level, yet has to inspect the blocks. The
        // tower must therefore be announced first, or tower_ would be dereferenced while empty.
        tower_ = tower;
    }
    void OnLevelReady(game::LevelSOPtr) {
        ++levelsReady;
        // Starts true and is brought down by the first block without data; a tower with no blocks
        // would leave it true.
        allDealtAtLevelReady = true;
        for (game::Floor* f : Floors(*tower_))
            for (game::Block* b : f->Blocks())
                allDealtAtLevelReady &= static_cast<bool>(b->blockData);
    }
    void Lock(bool locked) { locks += locked ? 1 : 0; }
    void Payout(engine::Ref<engine::Transform>, int) { ++payouts; }
    static std::vector<game::Floor*> Floors(game::Tower& t) {
        std::vector<game::Floor*> floors;
        for (int f = 0; f < t.floorCount(); ++f) floors.push_back(t.floor(f));
        return floors;
    }
    engine::Ref<game::Tower> tower_;
};

class LevelManagerTest : public test_support::BusTest {
  protected:
    void SetUp() override {
        BusTest::SetUp();
        game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
        // Levels of our own, so the shipped ones stay the designer's to change: 7, 8 and 9
        // floors of three colours, the first all full.
        game::LevelsConfiguration levels = game::LevelsConfiguration::instance();
        // This edits a local copy; nothing reaches the game until SetInstance below.
        levels.AllLevels.clear();
        for (const char* name : {"Fixture_01", "Fixture_02", "Fixture_03"})
            levels.AllLevels.push_back(std::make_shared<const game::LevelSO>(
                game::LoadLevelSO(std::string(DICETOWER_TEST_DATA) + "/levels/" + name + ".json")));
        levels.LevelRepeatStartIndex = 1;
        game::LevelsConfiguration::SetInstance(levels);
    }
    void TearDown() override {
        // The runtime goes before the base class tears down, so the scene is destroyed while the
        // rest of the test's surroundings still stand.
        runtime.reset();
        BusTest::TearDown();
    }
    // The game's scene, started: the first level is being played.
    void Start() {
        runtime.emplace();
        // The watcher is created before the scene is built, so its listeners are already in place
        // when the first tower and level are announced. Created later, it could miss them and the
        // counters would stay at zero.
        watcher = engine::CreateGameObject("Watcher")->AddComponent<LevelWatcher>();
        app::BuildGameScene(*runtime);
        runtime->StepFrames(2);
    }
    // Looks the manager up on every call, so after a restart it gives the new tower. The result is
    // a plain pointer; a test that outlives the tower has to hold a Ref instead.
    game::Tower* CurrentTower() {
        return runtime->scene().FindObjectOfType<game::LevelManager>()->CurrentTower.get();
    }
    void Take(game::Tower* tower, int f, int j) {
        // The index j counts the blocks still on the floor, so it shifts after each removal:
        // taking index 0 twice removes two different blocks.
        game::Block* b = tower->floor(f)->Blocks().at(j);
        // The block leaves the tower first and its object is destroyed second. No fall check is
        // requested here; each test calls CheckForTowerFall when it wants the outcome decided.
        tower->RemoveBlock(b);
        engine::Destroy(b->gameObject());
    }
    void SetWinCount(int blocks) {
        game::GameplayConfiguration tuning = game::GameplayConfiguration::instance();
        tuning.WinStateBlocksOnBoard = blocks;
        game::GameplayConfiguration::SetInstance(tuning);
    }
    static GameState State() { return GameManager::instance().GameState(); }

    // Declared ahead of runtime, so it is constructed before it and destroyed after it.
    testenv::CoreEnvironment env;
    std::optional<engine::Runtime> runtime;
    // Null until Start; the object belongs to the scene, not to the test.
    LevelWatcher* watcher = nullptr;
};

TEST_F(LevelManagerTest, LevelStartBuildsThenDealsEvenly) {
    Start();
    EXPECT_EQ(State(), GameState::Gameplay);
    game::Tower* tower = CurrentTower();
    ASSERT_NE(tower, nullptr);
    // Seven full floors of three blocks make 21.
    EXPECT_EQ(tower->GetStartNumberOfBlocks(), 21);
    EXPECT_EQ(watcher->towersReady, 1);
    EXPECT_EQ(watcher->levelsReady, 1);
    EXPECT_FALSE(watcher->recordsAtTowerReady) << "the tower is announced before dealing";
    EXPECT_TRUE(watcher->allDealtAtLevelReady);

    std::map<game::BlockColor, int> colours;
    std::map<game::BlockShape, int> shapes;
    for (const game::BlockDataPtr& r : tower->initialBlocksData) {
        ++colours[r->BlockColor];
        ++shapes[r->BlockShape];
    }
    // 21 blocks over three colours give exactly 7 of each. Colours are checked by name, while for
    // shapes only the number of kinds and their equal share matter.
    EXPECT_EQ(colours, (std::map<game::BlockColor, int>{{game::BlockColor::Color_1, 7},
                                                        {game::BlockColor::Color_2, 7},
                                                        {game::BlockColor::Color_3, 7}}));
    EXPECT_EQ(shapes.size(), 3u);
    for (auto [shape, count] : shapes) EXPECT_EQ(count, 7);
}

TEST_F(LevelManagerTest, TwentyBlocksDealTheLowValuesOnceMore) {
    game::LevelsConfiguration levels = game::LevelsConfiguration::instance();
    // The stored levels are const and shared, so the test changes a copy and leaves the fixture's
    // first level as it was.
    auto twenty = std::make_shared<game::LevelSO>(*levels.AllLevels.at(0));
    twenty->blockArrangement.at(3) = game::BlockArrangement::TwoLeft;  // 21 - 1 blocks
    levels.useDevLevel = true;
    levels.devLevel = twenty;
    game::LevelsConfiguration::SetInstance(levels);
    Start();
    std::map<int, int> colours, shapes;
    for (const game::BlockDataPtr& r : CurrentTower()->initialBlocksData) {
        ++colours[static_cast<int>(r->BlockColor)];
        ++shapes[static_cast<int>(r->BlockShape)];
    }
    // 20 is 3 x 6 + 2: every value gets six, and the two left over go to values 0 and 1, giving 7,
    // 7 and 6.
    const std::map<int, int> expected{{0, 7}, {1, 7}, {2, 6}};
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(shapes, expected);
}

TEST_F(LevelManagerTest, RestartBuildsAFreshTowerAndTheOldOneGoesAtFrameEnd) {
    Start();
    // Held as a Ref so that it can still be asked about the tower after its destruction; a raw
    // pointer could not be.
    engine::Ref<game::Tower> old = CurrentTower();
    GameManager::instance().RestartLevel();
    EXPECT_NE(CurrentTower(), old.get());
    // Destruction is deferred: the Ref already reports the tower as gone, while get() still
    // returns it until the step below ends the frame.
    EXPECT_TRUE(old.IsGone());
    EXPECT_NE(old.get(), nullptr) << "both towers exist until the frame ends";
    runtime->Step();
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(watcher->towersReady, 2);
}

TEST_F(LevelManagerTest, DevLevelIsPlayedWhateverTheProgress) {
    game::LevelsConfiguration levels = game::LevelsConfiguration::instance();
    levels.useDevLevel = true;
    // Fresh progress stands at level 0, so index 2 can only be reached through the dev level
    // setting.
    levels.devLevel = levels.AllLevels.at(2);
    game::LevelsConfiguration::SetInstance(levels);
    Start();
    EXPECT_EQ(runtime->scene().FindObjectOfType<game::LevelManager>()->CurrentLevelSO,
              levels.AllLevels.at(2));
}

TEST_F(LevelManagerTest, WinsAtExactlyTheWinningCount) {
    // Two blocks fewer than the 21 at the start, so the first check below must not win and the
    // second must.
    SetWinCount(19);
    Start();
    game::Tower* tower = CurrentTower();
    Take(tower, 6, 0);
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::Gameplay) << "20 blocks left: play goes on";
    // The floor's list has shrunk to two, so index 1 is now the block that was third. Taking
    // indices 0 and 1 thus removes both outer blocks.
    Take(tower, 6, 1);  // the top floor keeps its centre block
    // Read just before the deciding check, because starting the level may already have locked
    // input; only the difference counts.
    int locksBefore = watcher->locks;
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::GameOverWin);
    EXPECT_EQ(watcher->locks, locksBefore + 1);
    EXPECT_EQ(GameManager::instance().Progress.Level, 1);
    // The payout comes after a delay, so time is run just past it before the count is read.
    runtime->Advance(tower->treasure->coinSpawnDelay + 0.1f);
    EXPECT_EQ(watcher->payouts, 1);
    EXPECT_EQ(tower->treasure->chestAnimator->currentState(), "Collect");
}

TEST_F(LevelManagerTest, FewerBlocksThanTheWinningCountDoNotWin) {
    SetWinCount(19);
    Start();
    game::Tower* tower = CurrentTower();
    Take(tower, 6, 0);
    Take(tower, 6, 1);
    // 21 - 3 skips over 19 without any check in between, which shows that the count is compared
    // for equality and not as "at most".
    Take(tower, 5, 0);  // 18 left
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::Gameplay);
}

TEST_F(LevelManagerTest, FallOutranksTheWinningCount) {
    SetWinCount(19);
    Start();
    game::Tower* tower = CurrentTower();
    Take(tower, 3, 0);
    // 21 - 2 leaves 19, so the winning count and the fall hold at the same check, and the loss has
    // to take precedence.
    Take(tower, 3, 0);  // floor 3 keeps only its Positive block
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::GameOverLose);
    EXPECT_EQ(GameManager::instance().Progress.levelAttemptNum, 2);
}

TEST_F(LevelManagerTest, OutcomeIsDecidedOnceWhateverComesLater) {
    Start();
    game::Tower* tower = CurrentTower();
    // The unlocked chest is tapped while the move's fall check is still pending.
    tower->treasure->CollectTreasure();
    // Collecting and declaring the win are two separate calls; together they put the level in its
    // won state before any fall check has run.
    GameManager::instance().OnLevelWin();
    Take(tower, 3, 0);
    // The same two removals make the tower fall in FallOutranksTheWinningCount, so this check
    // would be a loss had the level not been won already.
    Take(tower, 3, 0);
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::GameOverWin) << "no loss after a win";
    EXPECT_EQ(GameManager::instance().Progress.Level, 1) << "no second win";
    // Payouts are delayed, so time has to pass before a second one could show up in the count.
    runtime->Advance(3.0f);
    EXPECT_EQ(watcher->payouts, 1) << "no second payout";
}

TEST_F(LevelManagerTest, StandingCheckAtTheWinningCountAfterAChestTapWinsNothingMore) {
    SetWinCount(20);
    Start();
    game::Tower* tower = CurrentTower();
    tower->treasure->CollectTreasure();
    GameManager::instance().OnLevelWin();
    // Unlike the test above, nothing falls here: 21 - 1 meets the winning count of 20, so it is
    // the win path that must stay quiet.
    Take(tower, 6, 0);  // 20 left, every floor standing
    tower->CheckForTowerFall();
    EXPECT_EQ(GameManager::instance().Progress.Level, 1) << "no second win";
    runtime->Advance(3.0f);
    EXPECT_EQ(watcher->payouts, 1) << "no second payout";
}

TEST_F(LevelManagerTest, LaterChecksAfterALossWinNothing) {
    Start();
    game::Tower* tower = CurrentTower();
    // Set after the level has started, so that one removal is enough to reach the winning count.
    SetWinCount(20);
    GameManager::instance().OnLevelLose(false);  // the rules declared a loss
    Take(tower, 6, 0);
    tower->CheckForTowerFall();
    EXPECT_EQ(State(), GameState::GameOverLose);
    EXPECT_EQ(GameManager::instance().Progress.Level, 0);
    // The attempt number would be 3 if the later check had counted the loss again.
    EXPECT_EQ(GameManager::instance().Progress.levelAttemptNum, 2) << "one loss counted";
}

}  // namespace
