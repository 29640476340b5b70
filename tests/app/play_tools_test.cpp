// The designer's tools that look at whole games: level validate and level new against the
// game's own start-up checks, save show, and simulate's figures.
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
#include "app/tools/tools_commands.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace {

namespace fs = std::filesystem;

// Each test drives the tools' entry point inside the test process and judges it by exit status,
// captured text and the files left on disk. Tests that need broken or shortened data edit a
// temporary copy of the assets and name it with --assets, so the shipped files stay as they are.
// The statuses are told apart: 0 is success, 1 is refused data or a save that cannot be shown, 2
// is a misused command line. The simulate tests compare whole CSV files between runs, so any
// figure that depends on scheduling or on which levels were picked shows up as a difference.
struct ToolRun {
    int status;
    std::string out, err;
};

// The argv entries point into `words`, which therefore has to stay unchanged until RunToolsMain
// returns. The array has no closing null pointer, so the count is what bounds it.
ToolRun Tools(std::vector<std::string> words) {
    std::vector<const char*> argv{"dicetower-tools"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::ostringstream out, err;
    int status = app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), out, err);
    // Configuration instances are shared by the whole process. Dropping them after each run keeps
    // the next one, often with another assets folder, from seeing this run's values.
    game::Configuration::ResetInstancesForTests();
    return {status, out.str(), err.str()};
}

// A copy of the shipped assets to edit.
class AssetsCopy {
  public:
    // Only Resources is copied, under the same folder name, because callers pass its parent as the
    // assets root.
    AssetsCopy() {
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", dir.path() / "Resources",
                 fs::copy_options::recursive);
    }
    // Replaces or adds one top-level key; `key` is no path, so nested fields are out of reach. The
    // file is read again on each call, so several edits of one file add up. The temporary stream
    // closes at the end of its statement, so the file is complete before a tool opens it.
    void Edit(const std::string& file, const std::string& key, const engine::Json& value) {
        fs::path path = dir.path() / "Resources" / file;
        auto json = testenv::ReadJsonFile(path);
        json[key] = value;
        std::ofstream(path) << json.dump(2);
    }
    std::string root() const { return dir.path().string(); }
    testenv::TempFolder dir;
};

TEST(PlayToolsTest, ValidateRefusesWhatTheGameRefusesInTheSameWords) {
    struct Case {
        const char* file;
        const char* key;
        engine::Json value;
    };
    // Each case spoils one field with a well-formed number or name, so the refusal has to come
    // from checking what the value means, not from parsing.
    const Case cases[] = {
        {"_Configuration/Levels.json", "LevelRepeatStartIndex", 99},
        {"Levels/Level_02.json", "TreasureUnlockFloor", 150},
        {"Levels/Level_02.json", "TreasurePrefab", "Chst"},
        {"Levels/Level_03.json", "towerHeight", 0},
        {"_Configuration/Assets.json", "TowerPrefab", "Towr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        testenv::CoreEnvironment env;
        AssetsCopy assets;
        assets.Edit(c.file, c.key, c.value);

        ToolRun tool = Tools({"level", "validate", "--assets", assets.root()});
        EXPECT_EQ(tool.status, 1);
        EXPECT_NE(tool.err.find(c.key), std::string::npos) << tool.err;

        // The game gets the edited root as RunMain's last parameter, not as an argument. One
        // headless frame is enough, as the refusal belongs to start-up.
        const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunMain(4, argv, out, err, assets.root()), 1);
        // The same reason, word for word, after each program's own prefix.
        std::string reason = tool.err.substr(tool.err.find(": ", tool.err.find("validate")) + 2);
        // The reason starts after the first ": " that follows "validate" and ends at the line
        // break: "validate: A: B\nC" gives "A: B". Only this part is compared, since the prefixes
        // differ.
        EXPECT_NE(err.str().find(reason.substr(0, reason.find('\n'))), std::string::npos)
            << "game: " << err.str() << "tool: " << tool.err;
    }
    testenv::CoreEnvironment env;
    // The control for the cases above: unedited assets pass, so each refusal was caused by its
    // edit.
    ToolRun shipped = Tools({"level", "validate"});
    EXPECT_EQ(shipped.status, 0) << shipped.err;
}

TEST(PlayToolsTest, NewWritesALevelThatValidatesAndNeverReplacesOrEscapes) {
    AssetsCopy assets;
    ToolRun made = Tools({"level", "new", "--assets", assets.root(), "Cliff_1"});
    ASSERT_EQ(made.status, 0) << made.err;
    fs::path file = assets.dir.path() / "Resources/Levels/Cliff_1.json";
    EXPECT_EQ(Tools({"level", "validate", "--assets", assets.root(), file.string()}).status, 0);

    // One trailing space keeps the JSON valid but makes the file a byte longer than what the tool
    // wrote, so even a rewrite with identical content would change the size.
    std::ofstream(file, std::ios::app) << " ";
    auto before = fs::file_size(file);
    EXPECT_EQ(Tools({"level", "new", "--assets", assets.root(), "Cliff_1"}).status, 1);
    EXPECT_EQ(fs::file_size(file), before);
    // A name that could leave the Levels folder, is empty or is hidden counts as misuse, status 2,
    // unlike the taken name above, which gives 1.
    for (const char* bad : {"../Cliff", "a/b", "", ".hidden"}) {
        ToolRun r = Tools({"level", "new", "--assets", assets.root(), bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("NAME"), std::string::npos) << r.err;
    }
    // Where "../Cliff" would have landed, one folder above Levels.
    EXPECT_FALSE(fs::exists(assets.dir.path() / "Resources/Cliff.json"));
}

TEST(PlayToolsTest, SaveShowPrintsTheRecordAndWritesNothing) {
    testenv::CoreEnvironment env;
    std::string dir = env.data.path().string();
    ToolRun missing = Tools({"save", "show", "--data-dir", dir});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no save file"), std::string::npos) << missing.err;
    // Looking for a save that is not there must not create one, nor anything else in the folder.
    EXPECT_TRUE(fs::is_empty(env.data.path()));

    game::PlayerProgress progress;
    progress.Level = 7;
    progress.coins = 41;
    ASSERT_TRUE(game::PlayerProgressHelper::SavePlayerProgress(progress));
    ToolRun shown = Tools({"save", "show", "--data-dir", dir});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The whole standard output is parsed, so the tool may print nothing there besides the JSON.
    auto json = engine::Json::parse(shown.out);
    EXPECT_EQ(json["Level"], 7);
    EXPECT_EQ(json["coins"], 41);

    // Opening the stream truncates the save written above. Spaces and "!" lie outside the base64
    // alphabet, so decoding cannot succeed.
    std::ofstream(env.data.path() / "qfpp") << "not base64 at all!";
    ToolRun garbage = Tools({"save", "show", "--data-dir", dir});
    EXPECT_EQ(garbage.status, 1);
    EXPECT_TRUE(fs::exists(env.data.path() / "qfpp")) << "a tool that shows moves nothing";
}

TEST(PlayToolsTest, SimulateWritesTheSameFiguresForTheSameSeed) {
    AssetsCopy assets;
    assets.Edit("_Configuration/Levels.json", "AllLevels", {"Level_01", "Level_02"});
    // Goes with the shortened list: the repeat index has to point into it, and 0 does so for any
    // list that is not empty.
    assets.Edit("_Configuration/Levels.json", "LevelRepeatStartIndex", 0);
    testenv::TempFolder out1, out2;
    for (const auto* out : {&out1, &out2}) {
        // Two jobs on purpose: the order in which workers finish must not reach the figures.
        ToolRun r = Tools({"simulate", "--games", "3", "--jobs", "2", "--seed", "5", "--assets",
                           assets.root(), "--out", out->path().string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << "a progress bar off a terminal";
        EXPECT_NE(r.out.find("level 2 (Classic)"), std::string::npos) << r.out;
        // The first level is won nearly always: where its chest paid is measured.
        EXPECT_NE(r.out.find("level 1 (Classic)"), std::string::npos) << r.out;
        EXPECT_NE(r.out.substr(0, r.out.find('\n')).find(", paid "), std::string::npos) << r.out;
    }
    // A file that cannot be opened reads as "", so two missing files would compare equal; the line
    // count below rules that out.
    auto read = [](const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    };
    std::string csv = read(out1.path() / "levels.csv");
    EXPECT_EQ(csv, read(out2.path() / "levels.csv"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;  // header and two levels
    // Levels are numbered from 1, and the 3 is the number of games asked for with --games.
    EXPECT_NE(csv.find("1,Level_01,Classic,3,"), std::string::npos) << csv;
    EXPECT_GT(fs::file_size(out1.path() / "difficulty.png"), 100u);

    ToolRun bad = Tools({"simulate", "--jobs", "0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--jobs"), std::string::npos);
}

TEST(PlayToolsTest, OneLevelSimulatedAloneHasTheFiguresItHasInTheWholeList) {
    AssetsCopy assets;
    assets.Edit("_Configuration/Levels.json", "AllLevels", {"Level_01", "Level_06", "Level_11"});
    assets.Edit("_Configuration/Levels.json", "LevelRepeatStartIndex", 0);
    auto read = [](const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    };
    // Every run shares seed and game count and differs only in the picked levels. The check is an
    // EXPECT because ASSERT macros cannot be used in a lambda that returns a value.
    auto run = [&](std::vector<std::string> pick, const testenv::TempFolder& out) {
        std::vector<std::string> args = {"simulate", "--games", "6",  "--jobs", "2",
                                         "--seed",   "9",       "--assets", assets.root(),
                                         "--out",    out.path().string()};
        args.insert(args.end(), pick.begin(), pick.end());
        ToolRun r = Tools(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    };
    testenv::TempFolder whole, one, two;
    run({}, whole);
    const ToolRun alone = run({"--level", "Level_06"}, one);
    run({"--levels", "Level_01,Level_11"}, two);

    const std::string all = read(whole.path() / "levels.csv");
    // Searching for the line break plus `start` ties the match to the beginning of a row, so
    // "2,Level_06," cannot match inside "12,Level_06,". In "h\n1,a\n2,b\n" the start "2," is found
    // at 5, and the three characters from 6 on, "2,b", come back without their line break.
    auto row = [](const std::string& csv, const std::string& start) {
        const size_t at = csv.find("\n" + start);
        return at == std::string::npos ? std::string("<none>")
                                       : csv.substr(at + 1, csv.find('\n', at + 1) - at - 1);
    };
    const std::string header = all.substr(0, all.find('\n'));
    // Level_06 keeps number 2, its place in the full list, though it is played alone. Comparing
    // the whole file also rules out extra rows.
    EXPECT_EQ(read(one.path() / "levels.csv"), header + "\n" + row(all, "2,Level_06,") + "\n");
    EXPECT_EQ(read(two.path() / "levels.csv"),
              header + "\n" + row(all, "1,Level_01,") + "\n" + row(all, "3,Level_11,") + "\n");
    // Every game of the level ends in one of the outcomes the summary counts.
    EXPECT_NE(alone.out.find("level 2 (Reroll)"), std::string::npos) << alone.out;
    EXPECT_NE(alone.out.find("falls"), std::string::npos) << alone.out;
    // A single level gets the outcomes chart and no difficulty chart; two levels are enough for
    // the latter.
    EXPECT_GT(fs::file_size(one.path() / "outcomes.png"), 100u);
    EXPECT_FALSE(fs::exists(one.path() / "difficulty.png"));
    EXPECT_GT(fs::file_size(two.path() / "difficulty.png"), 100u);

    struct Misuse {
        std::vector<std::string> args;
        const char* says;
    };
    // The first case looks a name up, so it gets the edited copy with its known three levels. The
    // trailing comma in the third leaves an empty name at the end of the list.
    const Misuse misuses[] = {
        {{"simulate", "--level", "Cliff_01", "--assets", assets.root()}, "no level \"Cliff_01\""},
        {{"simulate", "--level", "Level_01,Level_06"}, "--level takes one name"},
        {{"simulate", "--levels", "Level_01,"}, "needs level names"},
        {{"simulate", "--level", "Level_01", "--levels", "Level_06"}, "given once"},
    };
    for (const Misuse& m : misuses) {
        ToolRun r = Tools(m.args);
        EXPECT_EQ(r.status, 2) << m.says;
        EXPECT_NE(r.err.find(m.says), std::string::npos) << r.err;
    }
}

}  // namespace
