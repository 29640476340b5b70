// `dicetower --autoplay` headless: the built-in player's run is repeatable on a seed, and what
// it prints agrees with the save file, the analytics lines and the report it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "engine/platform/records/json.h"
#include "support/json_files.h"

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "engine/platform/services/jsonl_analytics_client.h"
#include "engine/platform/files/persistent_data.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, which differs from both results the tests expect, 0 and 2.
struct AutoplayRun {
    int status = -1;
    std::vector<std::string> lines;  // what it printed, log lines left out
    std::string err;
};

// Runs the game in this process as if from the command line, with its output caught in string
// streams. An empty report path leaves the --report option out.
AutoplayRun Autoplay(const fs::path& data, int levels, const char* seed,
                     const fs::path& report = {}) {
    std::vector<std::string> words = {"dicetower", "--headless",           "--autoplay",
                                      "--levels",  std::to_string(levels), "--seed",
                                      seed,        "--data-dir",           data.string()};
    if (!report.empty()) words.insert(words.end(), {"--report", report.string()});
    // Filled only after the last insert into words: these pointers lead into its strings, and a
    // growing vector would move them.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::ostringstream out, err;
    AutoplayRun run;
    run.status =
        app::RunMain(static_cast<int>(argv.size()), argv.data(), out, err, app::BuiltInAssetsDir());
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.rfind("level ", 0) == 0 || line.rfind("summary: ", 0) == 0)
            run.lines.push_back(line);
    run.err = err.str();
    return run;
}

// RunMain sets the data folder of the thread's default world: put it back after each test.
class AutoplayTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT has ended the test early, so the next test does not inherit this
    // one's folder.
    void TearDown() override {
        engine::PersistentData::ResetToDefault();
        game::Configuration::ResetInstancesForTests();
    }
};

TEST_F(AutoplayTest, TenLevelsOnASeedRepeatAndTheFilesAgreeWithWhatWasPrinted) {
    // Two folders, so that the second run cannot start from the progress the first one saved.
    testenv::TempFolder first, second;
    fs::path report = first.path() / "report.json";
    AutoplayRun a = Autoplay(first.path(), 10, "17", report);
    AutoplayRun b = Autoplay(second.path(), 10, "17");
    ASSERT_EQ(a.status, 0) << a.err;
    // Ten level lines and one summary. The check is an ASSERT because the loop below indexes these
    // lines.
    ASSERT_EQ(a.lines.size(), 11u);
    EXPECT_EQ(a.lines, b.lines) << "the same seed plays the same run";

    auto json = testenv::ReadJsonFile(report);
    const auto& levels = json["levels"];
    ASSERT_EQ(levels.size(), 10u);
    int won = 0, lastWonLevel = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        const bool isWin = l["result"] == "won";
        // The bool adds 1 for a win and 0 otherwise.
        won += isWin;
        if (isWin) lastWonLevel = l["level"].get<int>();
        // An entry with level 3, variant V, result won and 12 moves must have been printed as
        // "level 3 (V): won in 12 moves".
        EXPECT_EQ(a.lines[i], "level " + std::to_string(l["level"].get<int>()) + " (" +
                                  l["variant"].get<std::string>() +
                                  "): " + l["result"].get<std::string>() + " in " +
                                  std::to_string(l["moves"].get<int>()) + " moves");
    }
    // With 7 wins the line must read "summary: 10 levels, 7 won, 3 lost".
    EXPECT_EQ(a.lines.back(), "summary: 10 levels, " + std::to_string(won) + " won, " +
                                  std::to_string(10 - won) + " lost");
    // Without a win lastWonLevel would still be 0, and the check of the saved level would say
    // nothing about winning.
    ASSERT_GT(won, 0);

    // The record on disk: the level after the last win, and every coin the run counted.
    {
        testenv::CoreEnvironment env;
        // The later run had set its own folder, so the first run's is chosen again before reading.
        engine::PersistentData::SetFolder(first.path());
        auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
        // The report counts levels from 1 and the save from 0, so a last win on level 7 must leave
        // 7, the index of the eighth level.
        EXPECT_EQ(saved.Level, lastWonLevel) << "the level after the last win is saved (0-based)";
        // The last entry's coins are taken as the total at the end of the run, not as what that
        // level paid.
        EXPECT_EQ(saved.coins, levels[levels.size() - 1]["coins"].get<int>());
        EXPECT_GT(saved.coins, 0) << "blocks and chests pay";
    }
    // One funnel line per level played: a start for each, a complete for each win.
    std::ifstream analytics(first.path() / engine::JsonlAnalyticsClient::kFileName);
    int starts = 0, completes = 0, fails = 0;
    for (std::string line; std::getline(analytics, line);) {
        auto event = engine::Json::parse(line)["event"].get<std::string>();
        starts += event == "level_start";
        completes += event == "level_complete";
        // A restart counts as a loss just like a fail, so each lost level must leave one of the
        // two events, not both.
        fails += event == "level_fail" || event == "level_restart";
    }
    EXPECT_EQ(completes, won);
    EXPECT_EQ(fails, 10 - won);
    // Only a lower bound: an eleventh start would pass too.
    EXPECT_GE(starts, 10);
}

// Seed 6 lost a level and the player's press at any button opened the settings panel, which
// then covered the tower: every tap at a block met it, and the player tapped on until the
// frame cap. The whole run must be played.
TEST_F(AutoplayTest, ALossAndAnOpenPanelDoNotStallTheRun) {
    testenv::TempFolder data;
    AutoplayRun run = Autoplay(data.path(), 40, "6");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(run.lines.back().starts_with("summary: 40 levels")) << run.lines.back();
}

TEST_F(AutoplayTest, OptionsThatNeedAutoplayAreRefused) {
    // The first entry spells out its type so that the type of the whole list can be deduced; the
    // bare braces after it could not supply one.
    for (std::vector<const char*> argv : {std::vector<const char*>{"dicetower", "--levels", "3"},
                                          {"dicetower", "--report", "x.json"},
                                          {"dicetower", "--autoplay", "--levels", "0"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunMain(static_cast<int>(argv.size()), argv.data(), out, err,
                               app::BuiltInAssetsDir()),
                  2);
        // True when the error names at least one of the two options. A missing one gives npos, and
        // unsigned sums wrap: "--levels" at 10 without "--report" gives 9, which differs from the
        // right side, while two missing ones give exactly 2 * npos and fail.
        EXPECT_NE(err.str().find("--levels") + err.str().find("--report"), 2 * std::string::npos);
    }
}

}  // namespace
