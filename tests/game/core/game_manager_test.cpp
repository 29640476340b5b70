/*
 * Drives a game manager through start-up, wins, losses, restarts, pauses and quits in a scene
 * stepped frame by frame, and checks both the record in memory and the file on disk. State
 * broadcasts and analytics events go into one global list, so a single comparison pins their order
 * relative to each other. A test usually builds the scene, acts, then takes the list, which
 * empties it for the next check. The clock stands still unless a test moves it. The flush tests
 * also hook the device syncs, because a save that is written and a save that is flushed are
 * separate promises here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core_test_env.h"
#include "engine/platform/events/app_events.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/device_flush.h"
#include "engine/platform/records/json.h"
#include "engine/platform/system/log.h"
#include "engine/time/runtime.h"
#include "game/core/encryptor.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/core/player_progress_helper.h"
#include "game/core/vela_analitics_manager.h"
#include "support/bus_probe.h"

namespace {

using game::GameManager;
using game::GameState;
using game::Message;

// One timeline of what happened: state broadcasts and analytics events, in order.
std::vector<std::string> g_timeline;

std::string Name(GameState s) {
    return std::string(game::GameStateName(s));
}

// Listens to both state messages like the screens and the level manager do. During the pre
// broadcast it also notes what the game manager still reports as its state.
class StateRecorder : public engine::Component {
  protected:
    void OnEnable() override {
        game::Bus<Message::PreGameStateChange>::AddListener(
            game::MakeCallback(this, &StateRecorder::Pre));
        game::Bus<Message::PostGameStateChange>::AddListener(
            game::MakeCallback(this, &StateRecorder::Post));
    }
    // Has to mirror OnEnable, same object and methods: a listener left behind would break the
    // fixture's rule of an empty bus after each test.
    void OnDisable() override {
        game::Bus<Message::PreGameStateChange>::RemoveListener(
            game::MakeCallback(this, &StateRecorder::Pre));
        game::Bus<Message::PostGameStateChange>::RemoveListener(
            game::MakeCallback(this, &StateRecorder::Post));
    }

  private:
    // The "still" part asks the manager for its state in the middle of the broadcast. A line such
    // as "pre Menu Gameplay (still Gameplay)" thus proves that the state changes after the pre
    // listeners have run, not before.
    void Pre(GameState next, GameState previous) {
        g_timeline.push_back("pre " + Name(next) + " " + Name(previous) + " (still " +
                             Name(GameManager::instance().GameState()) + ")");
    }
    void Post(GameState next, GameState previous) {
        g_timeline.push_back("post " + Name(next) + " " + Name(previous));
    }
};

// The bus must be empty before and after each test: the scene's teardown unsubscribes all.
class GameManagerTest : public test_support::BusTest {
  protected:
    GameManagerTest() {
        // The list is global and outlives a fixture, so lines of an earlier test would otherwise
        // show up in this one.
        g_timeline.clear();
        // Level and attempt are optional and are added only when set: game_start stays a bare
        // word, while a level event becomes "level_start level 0 attempt 1".
        env.analytics->onSend = [](const engine::AnalyticsEvent& e) {
            std::string line = e.event;
            if (e.level) line += " level " + std::to_string(*e.level);
            if (e.attempt) line += " attempt " + std::to_string(*e.attempt);
            g_timeline.push_back(line);
        };
    }

    void TearDown() override {
        // The scene must go before the base class's teardown, since destroying it is what takes
        // the listeners off the bus. The environment is still alive at this point, so a late save
        // or event stays inside the test's folder and client.
        runtime.reset();
        BusTest::TearDown();
    }

    // The scene of the game: a listener, the game manager and the analytics wrapper.
    GameManager& Build() {
        // Objects are created in the running scene, so the runtime comes first. The returned
        // reference is good only until the runtime is reset.
        runtime.emplace();
        engine::CreateGameObject("Recorder")->AddComponent<StateRecorder>();
        auto* gm = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::CreateGameObject("Analytics")->AddComponent<game::VelaAnaliticsManager>();
        return *gm;
    }
    // Runs the first frame and the frame after it: the level is in Gameplay.
    GameManager& BuildAndStart() {
        GameManager& gm = Build();
        // Two frames are needed: the first goes through Menu to PreGameplay, the second enters
        // Gameplay.
        runtime->StepFrames(2);
        g_timeline.clear();
        return gm;
    }
    // Reads and decrypts the file anew on each call, so it shows what is on disk and not what the
    // manager holds. If the file can't be read, the result is an empty Json.
    engine::Json SavedJson() const {
        auto text = engine::ReadWholeFile(env.data.path() / "qfpp");
        return text ? engine::Json::parse(game::Encryptor::DecryptBase64(*text)) : engine::Json();
    }
    std::vector<std::string> Take() { return std::exchange(g_timeline, {}); }

    // Declared before the runtime, so it is destroyed after it.
    testenv::CoreEnvironment env;
    std::optional<engine::Runtime> runtime;
};

using Lines = std::vector<std::string>;

TEST_F(GameManagerTest, StartUpBroadcastsMenuThenStartsTheLevel) {
    GameManager& gm = Build();
    EXPECT_EQ(gm.GameState(), GameState::SplashScreen);
    EXPECT_EQ(runtime->targetFrameRate(), 60);
    EXPECT_EQ(env.analytics->debugPanelHides, 1);
    EXPECT_TRUE(Take().empty());  // nothing before the first frame

    // One frame does the whole start-up. The first broadcast names Menu as next and as previous,
    // not SplashScreen, and level_start follows the PreGameplay broadcasts.
    runtime->Step();
    EXPECT_EQ(Take(), (Lines{"pre Menu Menu (still Menu)", "post Menu Menu", "game_start",
                             "pre PreGameplay Menu (still Menu)", "post PreGameplay Menu",
                             "level_start level 0 attempt 1"}));
    EXPECT_EQ(gm.GameState(), GameState::PreGameplay);

    runtime->Step();
    EXPECT_EQ(Take(),
              (Lines{"pre Gameplay PreGameplay (still PreGameplay)", "post Gameplay PreGameplay"}));
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    EXPECT_EQ(gm.PreviousGameState(), GameState::PreGameplay);

    // Gameplay is entered once; further frames must not broadcast it again.
    runtime->StepFrames(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameManagerTest, FreshInstallWritesTheSaveFileAtCreation) {
    // No frame is stepped, so the file can only come from the manager's creation. Levels count
    // from 0 and attempts from 1.
    Build();
    engine::Json saved = SavedJson();
    EXPECT_EQ(saved["Level"], 0);
    EXPECT_EQ(saved["levelAttemptNum"], 1);
}

TEST_F(GameManagerTest, LosingTwiceThenWinningCountsAttempts) {
    GameManager& gm = BuildAndStart();
    gm.OnLevelLose(false);
    // The event carries the number of the attempt that was lost, 1, though the record already
    // reads 2 once the call returns.
    EXPECT_EQ(Take(), (Lines{"pre GameOverLose Gameplay (still Gameplay)",
                             "post GameOverLose Gameplay", "level_fail level 0 attempt 1"}));
    EXPECT_EQ(gm.Progress.levelAttemptNum, 2);
    EXPECT_EQ(SavedJson()["levelAttemptNum"], 1);  // a loss does not save

    // StartLevel stops at PreGameplay; the step brings the level into Gameplay, where the next
    // loss or win has to begin. The attempts go 1, 2, 3 over the two losses.
    gm.StartLevel();
    runtime->Step();
    gm.OnLevelLose(false);
    gm.StartLevel();
    runtime->Step();
    Take();
    EXPECT_EQ(gm.Progress.levelAttemptNum, 3);

    gm.OnLevelWin();
    // The win is reported for the level and attempt just played, 0 and 3; afterwards the record
    // reads level 1, attempt 1.
    EXPECT_EQ(Take(), (Lines{"pre GameOverWin Gameplay (still Gameplay)",
                             "post GameOverWin Gameplay", "level_complete level 0 attempt 3"}));
    EXPECT_EQ(gm.Progress.Level, 1);
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, 1);
    EXPECT_EQ(gm.Progress.levelAttemptNum, 1);
    engine::Json saved = SavedJson();  // a win saves
    EXPECT_EQ(saved["Level"], 1);
    EXPECT_EQ(saved["globalLevelDoneCount"], 1);
    EXPECT_EQ(saved["levelAttemptNum"], 1);

    gm.StartLevel();
    EXPECT_EQ(Take(), (Lines{"pre PreGameplay GameOverWin (still GameOverWin)",
                             "post PreGameplay GameOverWin", "level_start level 1 attempt 1"}));
}

TEST_F(GameManagerTest, RestartGoesThroughGameOverLoseAndPreGameplayInOneCall) {
    GameManager& gm = BuildAndStart();
    // Differs from the 1 in the file, so the checks below can tell memory from disk. The restart
    // is reported as attempt 2 and the new start as attempt 3.
    gm.Progress.levelAttemptNum = 2;
    gm.RestartLevel();
    // A restart passes through GameOverLose but sends level_restart in place of level_fail, so it
    // isn't counted as a loss in the events.
    EXPECT_EQ(
        Take(),
        (Lines{"level_restart level 0 attempt 2", "pre GameOverLose Gameplay (still Gameplay)",
               "post GameOverLose Gameplay", "pre PreGameplay GameOverLose (still GameOverLose)",
               "post PreGameplay GameOverLose", "level_start level 0 attempt 3"}));
    EXPECT_EQ(gm.Progress.levelAttemptNum, 3);
    EXPECT_EQ(SavedJson()["levelAttemptNum"], 1);  // not saved
    runtime->Step();
    EXPECT_EQ(Take(),
              (Lines{"pre Gameplay PreGameplay (still PreGameplay)", "post Gameplay PreGameplay"}));
}

TEST_F(GameManagerTest, SettingTheSameStateAgainStillBroadcasts) {
    GameManager& gm = BuildAndStart();
    // The second call has Menu as both next and previous, so listeners must cope with a change
    // that changes nothing.
    gm.GoToMenu();
    gm.GoToMenu();
    EXPECT_EQ(Take(), (Lines{"pre Menu Gameplay (still Gameplay)", "post Menu Gameplay",
                             "pre Menu Menu (still Menu)", "post Menu Menu"}));
}

TEST_F(GameManagerTest, PauseAndQuitSaveTheQuitTimeResumeDoesNot) {
    GameManager& gm = BuildAndStart();
    // Set directly in memory, which saves nothing: the file shows 0 coins until the pause writes
    // 33.
    gm.Progress.coins = 33;
    const double quitMinutes = engine::Clock::MinutesSince0001(env.now.local);

    engine::AppEvents::EmitPause(false);
    EXPECT_EQ(SavedJson()["coins"], 0);

    engine::AppEvents::EmitPause(true);
    EXPECT_EQ(SavedJson()["coins"], 33);
    EXPECT_EQ(SavedJson()["appQuitTime"].get<double>(), quitMinutes);
    EXPECT_EQ(gm.Progress.appQuitTime, quitMinutes);

    env.now.local += std::chrono::minutes(90);
    gm.Progress.coins = 40;
    engine::AppEvents::EmitQuit();
    EXPECT_EQ(SavedJson()["coins"], 40);
    EXPECT_EQ(SavedJson()["appQuitTime"].get<double>(), quitMinutes + 90.0);
}

// A quit within a minute of the saved quit time, with nothing else changed, leaves the file as
// it is (no write, no sync); a later one, or one with progress to keep, writes.
TEST_F(GameManagerTest, AQuickQuitWithNothingChangedKeepsTheSavedRecord) {
    GameManager& gm = BuildAndStart();
    engine::AppEvents::EmitPause(true);
    const double paused = SavedJson()["appQuitTime"].get<double>();
    // The inode number tells whether the file was replaced. An atomic write puts a new file in
    // place while the old one still exists, so the number would differ even with equal contents.
    struct stat before {};
    ASSERT_EQ(::stat(game::PlayerProgressHelper::SaveFilePath().c_str(), &before), 0);

    env.now.local += std::chrono::seconds(40);
    engine::AppEvents::EmitQuit();
    struct stat after {};
    ASSERT_EQ(::stat(game::PlayerProgressHelper::SaveFilePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // an atomic write would have replaced the file
    EXPECT_EQ(SavedJson()["appQuitTime"].get<double>(), paused);

    gm.Progress.coins = 5;  // progress to keep: saved with the new time
    // The clock hasn't moved since the last quit, still 40 seconds past the pause. The changed
    // coins alone cause this write, and the new time goes with them.
    engine::AppEvents::EmitQuit();
    EXPECT_EQ(SavedJson()["coins"], 5);
    EXPECT_GT(SavedJson()["appQuitTime"].get<double>(), paused);

    env.now.local += std::chrono::minutes(2);  // later than a minute: the time is saved
    const double later = engine::Clock::MinutesSince0001(env.now.local);
    engine::AppEvents::EmitQuit();
    EXPECT_EQ(SavedJson()["appQuitTime"].get<double>(), later);
}

TEST_F(GameManagerTest, LoadedRecordRebuildsTheQuitDateTime) {
    game::PlayerProgress stored;
    stored.Level = 5;
    stored.levelAttemptNum = 4;
    stored.appQuitTime = engine::Clock::MinutesSince0001(env.now.local);
    // Must be on disk before Build, because the manager loads its record when it is created.
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(stored));

    GameManager& gm = Build();
    EXPECT_EQ(gm.Progress.Level, 5);
    // The time is stored as a number of minutes in a double, yet must come back as the same time
    // point, fraction of a second included.
    EXPECT_EQ(gm.Progress.appQuitDateTime, env.now.local);
    runtime->Step();
    // Loading keeps attempt 4 as it was; starting the stored level doesn't count as another
    // attempt.
    EXPECT_EQ(g_timeline.back(), "level_start level 5 attempt 4");
}

TEST_F(GameManagerTest, FailedSaveIsSurvived) {
    GameManager& gm = BuildAndStart();
    {
        engine::ScopedLogCapture log;
        // Fails writes until the block ends. The win and the pause each try to save, which gives
        // the two errors counted below.
        engine::ScopedAtomicWriteFault diskFull(engine::AtomicWriteFault::Write);
        gm.OnLevelWin();
        engine::AppEvents::EmitPause(true);
        EXPECT_EQ(std::count_if(
                      log.lines().begin(), log.lines().end(),
                      [](const std::string& l) { return l.starts_with("E cannot save progress"); }),
                  2);
    }
    EXPECT_EQ(gm.Progress.Level, 1);  // play goes on with the record in memory
    // A failed write leaves the earlier record whole, here the one from creation.
    EXPECT_EQ(SavedJson()["Level"], 0);
    gm.StartLevel();
    runtime->Step();
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    // With the fault gone, the next save writes the record from memory, so the win that couldn't
    // be saved isn't lost.
    gm.UpdateProgress();
    EXPECT_EQ(SavedJson()["Level"], 1);
}

// Every fsync the flushes make, by path; a failing device on demand.
struct SyncLog {
    std::vector<std::filesystem::path> synced;
    bool fail = false;
    SyncLog() {
        // The hook holds a pointer to this object, so the destructor must take it off. A path is
        // noted even when the sync is made to fail, and the flag is read at each sync, so a test
        // can set it later.
        engine::DeviceFlush::SetSyncHook([this](const std::filesystem::path& p) {
            synced.push_back(p);
            return fail ? -1 : 0;
        });
    }
    ~SyncLog() { engine::DeviceFlush::SetSyncHook(nullptr); }
    bool Flushed(const std::filesystem::path& file) const {
        auto has = [&](const std::filesystem::path& p) {
            return std::find(synced.begin(), synced.end(), p) != synced.end();
        };
        // Both are needed: after a file is replaced by a rename, the new name is sure to survive a
        // power loss only once the folder is synced too.
        return has(file) && has(file.parent_path());
    }
};

// A move's save is in the file at once and costs no device flush; each durable moment
// flushes the file and its folder.
TEST_F(GameManagerTest, PauseQuitAndALevelsEndFlushTheSaveAMoveDoesNot) {
    GameManager& gm = BuildAndStart();
    // Settles any save still waiting from the start-up, so the syncs logged later belong to the
    // test's own moves.
    gm.FlushSaves();
    const std::filesystem::path file = game::PlayerProgressHelper::SaveFilePath();
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"pause", [] { engine::AppEvents::EmitPause(true); }},
        {"quit", [] { engine::AppEvents::EmitQuit(); }},
        {"level lost", [&] { gm.OnLevelLose(false); }},
        {"restart", [&] { gm.RestartLevel(); }},
        {"level won", [&] { gm.OnLevelWin(); }},
    };
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        // A new log for each moment, so a flush made by an earlier one can't satisfy this check.
        // The manager is shared, which is why the expected coins are worked out afresh each time.
        SyncLog log;
        const int coins = gm.Progress.coins + 7;
        gm.PayCoins(7);
        runtime->Step();
        EXPECT_EQ(SavedJson()["coins"], coins) << "saved at once";
        EXPECT_TRUE(log.synced.empty()) << "the move waits for no device";
        env.now.local += std::chrono::minutes(2);  // so the pause and the quit write too
        moment();
        EXPECT_TRUE(log.Flushed(file));
        EXPECT_FALSE(engine::DeviceFlush::Pending());
    }
}

// A waiting save is flushed a few seconds later, with the saves made meanwhile.
TEST_F(GameManagerTest, PlayFlushesAWaitingSaveEveryFewSeconds) {
    GameManager& gm = BuildAndStart();
    gm.FlushSaves();
    SyncLog log;
    const float every = GameManager::kFlushEverySeconds;
    runtime->Advance(2 * every);
    EXPECT_TRUE(log.synced.empty()) << "nothing waits, nothing is flushed";
    gm.PayCoins(1);
    // The two advances fall either side of the interval: 0.1 s short of it, then 0.1 s past it.
    runtime->Advance(every - 0.1f);
    EXPECT_TRUE(log.synced.empty());
    runtime->Advance(0.2f);
    EXPECT_TRUE(log.Flushed(game::PlayerProgressHelper::SaveFilePath()));
    log.synced.clear();
    gm.PayCoins(1);
    gm.PayCoins(1);
    runtime->Advance(every - 0.1f);
    EXPECT_TRUE(log.synced.empty()) << "at most one flush every " << every << " s";
    runtime->Advance(0.2f);
    // An exact count: two payments flushed separately would give four syncs.
    EXPECT_EQ(log.synced.size(), 2u) << "the file and its folder, once for both moves";
}

TEST_F(GameManagerTest, AFailingFlushIsLoggedAndPlayGoesOn) {
    GameManager& gm = BuildAndStart();
    SyncLog log;
    log.fail = true;
    engine::ScopedLogCapture lines;
    gm.PayCoins(3);
    // The payment leaves a save waiting, and the win flushes at once and fails, so one error is
    // expected.
    gm.OnLevelWin();
    EXPECT_EQ(std::count(lines.lines().begin(), lines.lines().end(),
                         "E progress saved but not flushed to the device"),
              1);
    EXPECT_FALSE(engine::DeviceFlush::Pending()) << "no flush is retried forever";
    // The write comes before the flush, so the file reads correctly even though the sync failed.
    EXPECT_EQ(SavedJson()["Level"], 1);
}

TEST_F(GameManagerTest, SecondGameManagerRemovesItself) {
    GameManager& first = Build();
    engine::GameObject* second = engine::CreateGameObject("GameManager (2)");
    second->AddComponent<GameManager>();
    // The duplicate is marked within AddComponent but leaves the scene only with the next frame,
    // hence the step before Find.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(&GameManager::instance(), &first);

    runtime->Step();
    EXPECT_EQ(runtime->scene().Find("GameManager (2)"), nullptr);
    // Only the first one runs the start-up, and only it listens to pause and quit.
    EXPECT_EQ(std::count(g_timeline.begin(), g_timeline.end(), "game_start"), 1);
    EXPECT_EQ(engine::AppEvents::HandlerCount(), 2);
}

TEST_F(GameManagerTest, MissingSingletonsAreMadeOnDemand) {
    // Only the runtime, not Build: the first call to instance() has to create the manager, and the
    // second must return the same one.
    runtime.emplace();
    GameManager& gm = GameManager::instance();
    EXPECT_EQ(gm.gameObject()->name(), "GameManager_EMERGENCY_SINGLETON");
    EXPECT_EQ(&GameManager::instance(), &gm);
    // The level funnel reaches the client even with no analytics wrapper in the scene.
    runtime->Step();
    EXPECT_NE(runtime->scene().Find("VelaAnaliticsManager_EMERGENCY_SINGLETON"), nullptr);
    EXPECT_EQ(env.analytics->events.front().event, "game_start");
}

TEST_F(GameManagerTest, TearDownLeavesNoHandlersBehind) {
    BuildAndStart();
    EXPECT_EQ(engine::AppEvents::HandlerCount(), 2);
    // Reset here so the count can be checked inside the test; the fixture's own reset then finds
    // nothing to destroy.
    runtime.reset();
    EXPECT_EQ(engine::AppEvents::HandlerCount(), 0);
    engine::AppEvents::EmitQuit();  // nobody left to call
}

}  // namespace
