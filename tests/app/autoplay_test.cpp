// `dicetower --autoplay` headless: the built-in player's run is repeatable on a seed, and what
// it prints agrees with the save file, the analytics lines and the report it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/shared/app_info.h"
#include "app/shared/game_main.h"
#include "engine/platform/jsonl_analytics_client.h"
#include "engine/platform/persistent_data.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace {

namespace fs = std::filesystem;

struct AutoplayRun {
    int status = -1;
    std::vector<std::string> lines;  // what it printed, log lines left out
    std::string err;
};

AutoplayRun Autoplay(const fs::path& data, int levels, const char* seed,
                     const fs::path& report = {}) {
    std::vector<std::string> words = {"dicetower", "--headless",           "--autoplay",
                                      "--levels",  std::to_string(levels), "--seed",
                                      seed,        "--data-dir",           data.string()};
    if (!report.empty()) words.insert(words.end(), {"--report", report.string()});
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
    void TearDown() override {
        engine::PersistentData::ResetToDefault();
        game::Configuration::ResetInstancesForTests();
    }
};

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRunAndTheFilesAgreeWithIt) {
    testenv::TempFolder first, second;
    fs::path report = first.path() / "report.json";
    AutoplayRun a = Autoplay(first.path(), 1, "17", report);
    AutoplayRun b = Autoplay(second.path(), 1, "17");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.lines.back(), "summary: 1 levels, 1 won, 0 lost") << a.lines.front();
    EXPECT_EQ(a.lines.front().rfind("level 1 (Classic): won in ", 0), 0u) << a.lines.front();

    auto json = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(json["played"], 1);
    EXPECT_EQ(json["won"], 1);
    EXPECT_EQ(json["levels"][0]["result"], "won");
    EXPECT_EQ(a.lines.front(), "level 1 (Classic): won in " +
                                   std::to_string(json["levels"][0]["moves"].get<int>()) +
                                   " moves");

    {
        testenv::CoreEnvironment env;  // read the run's save file in its folder
        engine::PersistentData::SetFolder(first.path());
        auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
        EXPECT_EQ(saved.Level, 1) << "the won level was saved";
        EXPECT_EQ(saved.coins, json["levels"][0]["coins"].get<int>());
    }
    std::ifstream analytics(first.path() / engine::JsonlAnalyticsClient::kFileName);
    std::string text((std::istreambuf_iterator<char>(analytics)), {});
    EXPECT_NE(text.find("\"level_complete\""), std::string::npos) << text;
}

TEST_F(AutoplayTest, OptionsThatNeedAutoplayAreRefused) {
    for (std::vector<const char*> argv : {std::vector<const char*>{"dicetower", "--levels", "3"},
                                          {"dicetower", "--report", "x.json"},
                                          {"dicetower", "--autoplay", "--levels", "0"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunMain(static_cast<int>(argv.size()), argv.data(), out, err,
                               app::BuiltInAssetsDir()),
                  2);
        EXPECT_NE(err.str().find("--levels") + err.str().find("--report"), 2 * std::string::npos);
    }
}

}  // namespace
