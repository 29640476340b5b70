// The level commands of dicetower-tools, and the level asset checks they share with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/records/json.h"
#include "support/json_files.h"

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "app/tools/level_tools.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/core_test_env.h"
#include "game/core/level_so.h"

namespace {

namespace fs = std::filesystem;

// Runs the level commands in this process instead of starting the tool, so a test can read the
// exit code and both output streams directly. Files go to a folder of the test's own.
class LevelToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture that run at the same time
        // in separate processes don't overwrite or delete each other's files.
        dir = fs::temp_directory_path() /
              ("dicetower-level-tools-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the path in the same spelling the command is given, because tests compare it with
    // the path in messages and in AssetError.
    std::string Write(const std::string& name, const std::string& json) {
        std::string path = (dir / name).string();
        std::ofstream(path) << json;
        return path;
    }
    // Both streams are emptied first, so after a call they hold the output of that run alone. The
    // arguments are views: the strings behind them must live until the call returns, which
    // temporaries written inside the call's own braces do.
    int Run(std::vector<std::string_view> args) {
        out.str("");
        err.str("");
        return app::RunLevelCommand(args, out, err);
    }

    fs::path dir;
    std::ostringstream out, err;
};

// The old list has nine entries for a tower of five floors. Five entries afterwards show that the
// length follows towerHeight and not the list that was there.
TEST_F(LevelToolsTest, GenerateReplacesTheLayoutByOneFullFloorPerStorey) {
    std::string path = Write("l.json", R"({"towerHeight": 5, "TreasurePrefab": "Chest",
        "DiceGameplayType": "Reroll", "blockArrangement": ["TwoLeft","TwoLeft","TwoLeft",
        "TwoLeft","TwoLeft","TwoLeft","TwoLeft","TwoLeft","TwoLeft"]})");
    ASSERT_EQ(Run({"generate-arrangements", path}), 0) << err.str();
    // Loading the result with the game's own loader also proves that the command wrote a level the
    // game accepts.
    game::LevelSO level = game::LoadLevelSO(path);
    EXPECT_EQ(level.blockArrangement,
              std::vector<game::BlockArrangement>(5, game::BlockArrangement::FullFloor));
    EXPECT_EQ(level.DiceGameplayType, game::DiceGameplayType::Reroll) << "other fields kept";
    EXPECT_TRUE(level.rerollType());
    EXPECT_FALSE(level.classicType());
}

// Calls the method directly, because a file with towerHeight 0 is refused on loading and could not
// bring a level to this state. The one entry put in beforehand shows that old entries are cleared
// even when no new ones follow.
TEST_F(LevelToolsTest, GenerateOnAZeroFloorLevelLeavesAnEmptyList) {
    game::LevelSO level;
    level.towerHeight = 0;
    level.blockArrangement = {game::BlockArrangement::OneCenter};
    level.GenerateBlockArrangements();
    EXPECT_TRUE(level.blockArrangement.empty());
}

TEST_F(LevelToolsTest, RandomizeDrawsEveryFloorAndRepeatsWithTheSameSeed) {
    std::string path = Write("r.json", R"({"towerHeight": 7, "TreasurePrefab": "Chest"})");
    ASSERT_EQ(Run({"randomize-arrangements", path, "--seed", "42"}), 0) << err.str();
    auto first = game::LoadLevelSO(path).blockArrangement;
    ASSERT_EQ(first.size(), 7u);
    // This second run starts from a file that already holds a layout, while the first started from
    // one without. Equal results show that the draw depends on the seed and not on the earlier
    // content.
    ASSERT_EQ(Run({"randomize-arrangements", path, "--seed", "42"}), 0);
    EXPECT_EQ(game::LoadLevelSO(path).blockArrangement, first);
    // A malformed argument gives exit code 2, while a level that can't be used gives 1, as just
    // below.
    EXPECT_EQ(Run({"randomize-arrangements", path, "--seed", "x"}), 2);

    // No height, no layout: the file is left as it was.
    const std::string unsized = R"({"TreasurePrefab": "Chest"})";
    path = Write("u.json", unsized);
    EXPECT_EQ(Run({"generate-arrangements", path}), 1);
    EXPECT_NE(err.str().find("field \"towerHeight\": missing"), std::string::npos) << err.str();
    // Compares the raw text, so even a rewrite that only changed the spacing would fail.
    EXPECT_EQ(engine::ReadWholeFile(path), unsized);
}

// Loads each broken level twice: through LoadLevelSO, to see the path and field carried by the
// exception, and through the check command, to see that it fails and names the file.
TEST_F(LevelToolsTest, BrokenLevelsAreRefusedWithFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A list shorter than the tower (1 entry for 3 floors) and one longer (2 for 1) are both
    // refused. The height given as text and the one of 2^64 - 1 stand in files that lack a
    // TreasurePrefab too, yet towerHeight is the field reported. The last row is cut off in the
    // middle, so no field can be blamed and the name is empty.
    const Case cases[] = {
        {R"({"towerHeight": 0, "TreasurePrefab": "Chest"})", "towerHeight"},
        {R"({"towerHeight": 3, "TreasurePrefab": "Chest", "blockArrangement": ["FullFloor"]})",
         "blockArrangement"},
        {R"({"towerHeight": 1, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor", "OneCenter"]})",
         "blockArrangement"},
        {R"({"TreasurePrefab": "Chest", "blockArrangement": ["FullFloor"]})", "towerHeight"},
        {R"({"towerHeight": 1, "blocksInFloor": 4, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "blocksInFloor"},
        {R"({"towerHeight": 1, "numberOfColors": 0, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "numberOfColors"},
        {R"({"towerHeight": 1, "numberOfShapes": 0, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "numberOfShapes"},
        {R"({"towerHeight": 1, "blockArrangement": ["FullFloor"]})", "TreasurePrefab"},
        {R"({"towerHeight": 1, "TreasurePrefab": "Chest", "blockArrangement": ["Wide"]})",
         "blockArrangement[0]"},
        {R"({"towerHeight": 1, "TreasurePrefab": "Chest", "DiceGameplayType": "Poker",
             "blockArrangement": ["FullFloor"]})",
         "DiceGameplayType"},
        {R"({"towerHeight": "7"})", "towerHeight"},
        {R"({"towerHeight": 18446744073709551615})", "towerHeight"},
        {R"({"towerHeight": 7,)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string path = Write("bad.json", c.json);
        try {
            game::LoadLevelSO(path);
            // Reached only when the loader did not throw, which makes a silent acceptance a
            // failure.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.field(), c.field);
        }
        EXPECT_EQ(Run({"check", path}), 1);
        EXPECT_NE(err.str().find(path), std::string::npos);
    }
}

// A level the game can build: 7 floors, the shipped chest; `changes` replace or add keys.
std::string LevelJson(const engine::Json& changes = engine::Json::object()) {
    // Height and list agree at seven, so a test that changes one and wants the level to load must
    // change the other too. TreasureUnlockFloor 5 lies within the tower.
    engine::Json level = {{"towerHeight", 7},
                          {"TreasurePrefab", "Chest"},
                          {"TreasureUnlockFloor", 5},
                          {"blockArrangement", std::vector<std::string>(7, "FullFloor")}};
    // Replaces whole top-level values: a changed list takes the place of the old one and is not
    // merged with it.
    for (const auto& [key, value] : changes.items()) level[key] = value;
    return level.dump();
}

// Pairs values just past a bound with values on it, so a bound moved by one in either direction
// fails a row. For example, a height of 200 loads and 201 does not.
TEST_F(LevelToolsTest, DesignerCountsStayWithinWhatAPhoneBuilds) {
    auto layout = [](int floors) { return std::vector<std::string>(floors, "TwoLeft"); };
    struct Case {
        engine::Json changes;
        const char* field;  // "" when the level loads
    };
    // The row with 201 floors also brings 201 entries, so the two agree and only the height limit
    // can refuse it. The limit of TreasureUnlockFloor moves with the tower: at seven floors 7
    // loads and 8 is refused, while at 200 floors 200 loads.
    const Case cases[] = {
        {{{"towerHeight", 2000000000}}, "towerHeight"},
        {{{"towerHeight", 201}, {"blockArrangement", layout(201)}}, "towerHeight"},
        {{{"blockArrangement", layout(201)}}, "blockArrangement"},
        {{{"TreasureUnlockFloor", -2147483648LL}}, "TreasureUnlockFloor"},
        {{{"TreasureUnlockFloor", -1}}, "TreasureUnlockFloor"},
        {{{"TreasureUnlockFloor", 8}}, "TreasureUnlockFloor"},
        {{{"blocksInFloor", 2000000000}}, "blocksInFloor"},
        {{{"NumberOfDices", 7}}, "NumberOfDices"},
        {{{"NumberOfDicesColors", 1000}}, "NumberOfDicesColors"},
        {{{"NumberOfDicesShapes", 0}}, "NumberOfDicesShapes"},
        {{{"numberOfColors", 5}}, "numberOfColors"},
        // The edges themselves load.
        {{{"towerHeight", 200}, {"blockArrangement", layout(200)}, {"TreasureUnlockFloor", 200}},
         ""},
        {{{"TreasureUnlockFloor", 0}, {"NumberOfDices", 6}}, ""},
        {{{"TreasureUnlockFloor", 7}, {"blockArrangement", layout(7)}}, ""},
        // A floor past the top would never be built.
        {{{"blockArrangement", layout(8)}}, "blockArrangement"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 80 characters because some rows carry lists of about 200 names.
        SCOPED_TRACE(c.changes.dump().substr(0, 80));
        std::string path = Write("bounds.json", LevelJson(c.changes));
        try {
            game::LoadLevelSO(path);
            // Getting here means the level loaded, which is right only for rows whose field is
            // empty. Rows with a field must end in the handler below.
            EXPECT_STREQ(c.field, "") << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

TEST_F(LevelToolsTest, LayoutCommandsChangeOnlyTheLayout) {
    // Keys in no particular order, and no NumberOfDices at all.
    const std::string before = R"({
        "towerHeight": 4,
        "TreasurePrefab": "Chest",
        "TreasureUnlockFloor": 3,
        "blockArrangement": ["TwoLeft", "OneCenter"],
        "DiceGameplayType": "Reroll"
    })";
    // Both commands face the same checks, and each starts from a freshly written file, not from
    // the other's result.
    for (bool randomize : {false, true}) {
        SCOPED_TRACE(randomize ? "randomize" : "generate");
        std::string path = Write("keep.json", before);
        ASSERT_EQ(Run({randomize ? "randomize-arrangements" : "generate-arrangements", path}), 0)
            << err.str();
        auto original = engine::Json::parse(before);
        auto after = engine::Json::parse(*engine::ReadWholeFile(path));
        // The keys are gathered in file order and compared as a list, so a moved key, a dropped
        // one or a default value written into the file fails here.
        std::vector<std::string> keys;
        for (const auto& [key, value] : after.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"towerHeight", "TreasurePrefab",
                                                  "TreasureUnlockFloor", "blockArrangement",
                                                  "DiceGameplayType"}));
        ASSERT_EQ(after["blockArrangement"].size(), 4u);
        // Puts the old list back into the result, so that a single comparison covers all the other
        // fields.
        after["blockArrangement"] = original["blockArrangement"];
        EXPECT_EQ(after, original);
        // Only the generated layout is known beforehand. The random one is drawn here without a
        // seed, so its length is all that can be checked.
        if (!randomize) {
            EXPECT_EQ(game::LoadLevelSO(path).blockArrangement,
                      std::vector<game::BlockArrangement>(4, game::BlockArrangement::FullFloor));
        }
    }

    // A file without a layout gets one, after its other keys.
    std::string bare = Write("bare.json", R"({"towerHeight": 2, "TreasurePrefab": "Chest"})");
    ASSERT_EQ(Run({"generate-arrangements", bare}), 0) << err.str();
    // Parsing and dumping again removes the file's spacing, which leaves the keys, their order and
    // their values to compare with one string.
    EXPECT_EQ(engine::Json::parse(*engine::ReadWholeFile(bare)).dump(),
              R"({"towerHeight":2,"TreasurePrefab":"Chest","blockArrangement":)"
              R"(["FullFloor","FullFloor"]})");
}

// Covers a huge height, the first one past the limit, a negative one and a number written as text.
// Each must be refused before anything is written, so the file is compared with its first text at
// the end.
TEST_F(LevelToolsTest, LayoutCommandsRefuseATowerNoPhoneBuildsAndLeaveTheFile) {
    for (const char* height : {"2000000000", "201", "-1", "\"7\""}) {
        SCOPED_TRACE(height);
        const std::string text = std::string(R"({"towerHeight": )") + height + "}";
        std::string path = Write("huge.json", text);
        EXPECT_EQ(Run({"generate-arrangements", path}), 1);
        // The message opens with the command's name, then the path, then the field, and the whole
        // run is matched, so their order counts.
        EXPECT_NE(
            err.str().find("level generate-arrangements: " + path + ": field \"towerHeight\""),
            std::string::npos)
            << err.str();
        EXPECT_EQ(*engine::ReadWholeFile(path), text);
    }
}

// A copy of the shipped assets for one case of the start-up checks.
class LevelCheckTest : public LevelToolsTest {
  protected:
    // The base class goes first because it makes the folder in which the copy of the assets lies.
    void SetUp() override {
        LevelToolsTest::SetUp();
        Fresh();
    }
    // Also called between the rows of a table. The old copy is deleted first, so no edited or
    // added file is left over from the row before.
    void Fresh() {
        fs::remove_all(Assets());
        fs::create_directories(Assets());
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", Assets() / "Resources",
                 fs::copy_options::recursive);
    }
    fs::path Assets() const { return dir / "assets"; }
    // Takes a JSON pointer, so it can reach nested values and list entries: "/AllBlockShapeData/1"
    // is the second entry of that list. It returns nothing because ASSERT_TRUE can only be used in
    // a void function.
    void Edit(const std::string& file, const std::string& pointer, const engine::Json& value) {
        fs::path path = Assets() / "Resources" / file;
        auto json = engine::Json::parse(*engine::ReadWholeFile(path));
        testenv::JsonAt(json, pointer) = value;
        ASSERT_TRUE(engine::WriteFileAtomically(path, json.dump(2)));
    }
    // What `dicetower` says when it starts on these assets, after its own prefix.
    std::string GameRefusal() {
        // The game gets its own data environment on each call but reads the same edited assets as
        // the tool, so the two messages can be compared.
        testenv::CoreEnvironment env;
        const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
        std::ostringstream gameOut, gameErr;
        EXPECT_EQ(app::RunMain(4, argv, gameOut, gameErr, Assets()), 1);
        std::string text = gameErr.str();
        const std::string prefix = "dicetower: ";
        // Position 0 means the text starts with the prefix; finding it later in the text would not
        // do.
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        return text.substr(prefix.size());
    }
};

// Makes one edit per row, runs the check command and then the game on the same folder, and
// compares the two messages. A check added to only one of them, or worded differently there, fails
// here.
TEST_F(LevelCheckTest, RefusesWhatTheGameRefusesAtStartUpInItsWords) {
    struct Case {
        const char* file;     // under Resources/
        const char* pointer;  // JSON pointer of the value changed
        engine::Json value;
        const char* field;  // named by both
    };
    // The pointer and the reported field are spelled differently: "/dust/burst" is reported as
    // "dust.burst" and "/AllBlockShapeData/1" as "AllBlockShapeData[1]".
    const Case cases[] = {
        {"Levels/Level_01.json", "/TreasurePrefab", "Chst", "TreasurePrefab"},
        {"_Configuration/Assets.json", "/GrayedBlockSO", engine::Json::array({{}, {}}),
         "GrayedBlockSO"},
        {"Levels/Level_01.json", "/TreasureUnlockFloor", -2147483648LL, "TreasureUnlockFloor"},
        {"_Configuration/Assets.json", "/TowerPrefab", "Towr", "TowerPrefab"},
        {"_Configuration/Assets.json", "/AllBlockShapeData/1", "shape_nothing",
         "AllBlockShapeData[1]"},
        {"Templates/Block.json", "/dust/burst", 1000000000, "dust.burst"},
        {"Templates/Chest.json", "/dust/burst", -1, "dust.burst"},
        // A bevel below zero or past half the block's side turns its faces inside out.
        {"Templates/Block.json", "/bevel", -3, "bevel"},
        {"Templates/Block.json", "/bevel", 1e20, "bevel"},
        {"Templates/Block.json", "/bevel", 0.47, "bevel"},
        {"Templates/Block.json", "/size/1", 0, "size"},
        {"Templates/DiceTray.json", "/die/bevel", 0.5, "bevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        Fresh();
        Edit(c.file, c.pointer, c.value);
        // The level checked is always Level_01, even when the edit is in a template or a
        // configuration file. With --assets the check has to look at those files as well as at the
        // level.
        std::string level = (Assets() / "Resources/Levels/Level_01.json").string();
        EXPECT_EQ(Run({"check", "--assets", Assets().string(), level}), 1);
        const std::string prefix = "dicetower-tools: level check: ";
        // An assertion, because the next line cuts off the prefix by its length and would give a
        // meaningless reason if it were not there.
        ASSERT_EQ(err.str().rfind(prefix, 0), 0u) << err.str();
        std::string reason = err.str().substr(prefix.size());
        EXPECT_NE(reason.find(c.field), std::string::npos) << reason;
        EXPECT_NE(reason.find(fs::path(c.file).filename().string()), std::string::npos) << reason;
        // The whole rest must be equal, paths included. That works because both sides are given
        // the same assets folder.
        EXPECT_EQ(reason, GameRefusal());
    }
}

// The string tables: a character the glyph atlas lacks (in a text or in the language's own
// name) is refused with the file, the key and the character; a text a language lacks is a warning
// (English is shown); a key a screen or the code names and English lacks stops the game at start,
// naming the file and the key.
TEST_F(LevelCheckTest, ChecksTheStringTablesAsTheGameShowsThem) {
    // The pointer is split at slashes only, so "win.next" is one key with a dot in it. The message
    // writes the same place as "texts.win.next".
    Edit("Texts/fr.json", "/texts/win.next", "NIVEAU SUIVANT \u20AC");
    EXPECT_EQ(Run({"validate", "--assets", Assets().string()}), 1);
    EXPECT_NE(err.str().find("fr.json: texts.win.next: the game's font does not draw \"\u20AC\" "
                             "(U+20AC"),
              std::string::npos)
        << err.str();
    // The language's own name is drawn on the settings panel too.
    Fresh();
    Edit("Texts/fr.json", "/name", "Fran\u00E7ais \u20AC");
    err.str("");
    EXPECT_EQ(Run({"validate", "--assets", Assets().string()}), 1);
    EXPECT_NE(err.str().find("fr.json: name: the game's font does not draw \"\u20AC\""),
              std::string::npos)
        << err.str();

    Fresh();
    {
        const fs::path path = Assets() / "Resources/Texts/de.json";
        auto json = engine::Json::parse(*engine::ReadWholeFile(path));
        // Edit can only set a value, and a missing text needs its key gone, so the file is parsed,
        // changed and written here.
        testenv::JsonAt(json, "/texts").erase("lose.retry");
        ASSERT_TRUE(engine::WriteFileAtomically(path, json.dump(2)));
    }
    err.str("");
    // A missing translation must not fail the command: the exit code stays 0 and the notice still
    // appears on the error stream.
    EXPECT_EQ(Run({"validate", "--assets", Assets().string()}), 0) << err.str();
    EXPECT_NE(err.str().find("de.json: texts.lose.retry: no text; English is shown"),
              std::string::npos)
        << err.str();

    struct Case {
        const char* file;
        const char* pointer;
        const char* says;
    };
    // The numbers in the first pointer are positions in the nested "children" lists, counted from
    // zero. Rearranging WinScreen.json means changing this path too.
    const Case cases[] = {
        {"Templates/WinScreen.json", "/children/1/children/1/children/0/children/0/label/key",
         "no text \"win.nothing\" in "},
        {"Texts/en.json", "/texts/hud.combo", "field \"texts.hud.combo\": missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fresh();
        // The two rows break the link from opposite ends: here English loses a text that is still
        // asked for, and in the other branch a screen asks for a text that English never had.
        if (std::string(c.file) == "Texts/en.json") {
            const fs::path path = Assets() / "Resources" / c.file;
            auto json = engine::Json::parse(*engine::ReadWholeFile(path));
            testenv::JsonAt(json, "/texts").erase("hud.combo");
            ASSERT_TRUE(engine::WriteFileAtomically(path, json.dump(2)));
        } else {
            Edit(c.file, c.pointer, "win.nothing");
        }
        err.str("");
        EXPECT_EQ(Run({"validate", "--assets", Assets().string()}), 1);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(fs::path(c.file).filename().string()), std::string::npos)
            << err.str();
        // Only the telling part is looked for in the game's message, not full equality as in the
        // test of the start-up refusals.
        const std::string refusal = GameRefusal();
        EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    }
}

TEST_F(LevelCheckTest, RefusesALevelListFarLongerThanAnyRealOneBeforeLoadingIt) {
    // Every entry names a level that exists, so the length alone can be the reason for the
    // refusal. One entry past the limit gives the 10001 in the message.
    Edit("_Configuration/Levels.json", "/AllLevels",
         std::vector<std::string>(engine::kMaxListEntries + 1, "Level_01"));
    EXPECT_EQ(Run({"validate", "--assets", Assets().string()}), 1);
    const std::string says = "Levels.json: field \"AllLevels\": must hold at most 10000 entries, "
                             "has 10001";
    EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    EXPECT_NE(GameRefusal().find(says), std::string::npos);
}

TEST_F(LevelCheckTest, RefusesAnAssetFileFarLargerThanAnyRealOne) {
    const fs::path file = Assets() / "Resources/Levels/Level_01.json";
    std::string text = *engine::ReadWholeFile(file);
    // Adding as many spaces as the limit allows bytes puts the file over it by exactly its old
    // length, whatever that was. Since the JSON stays valid, a refusal can't come from the parser.
    text.append(engine::JsonAsset::kMaxFileBytes, ' ');  // still valid JSON
    ASSERT_TRUE(engine::WriteFileAtomically(file, text));
    EXPECT_EQ(Run({"check", "--assets", Assets().string(), file.string()}), 1);
    // The message gives the real size of the file, so the expected number is taken from the text
    // just written. The limit of 4194304 is 4 * 1024 * 1024.
    EXPECT_NE(err.str().find(file.string() + ": is " + std::to_string(text.size()) +
                             " bytes; an asset file may hold at most 4194304"),
              std::string::npos)
        << err.str();
    EXPECT_NE(GameRefusal().find(file.string() + ": is "), std::string::npos);
}

// The warning needs both conditions: the DoubleCoding type and unequal counts. So 3 colours with 2
// shapes warns, 4 with 4 does not, and Classic with 3 and 2 does not either.
TEST_F(LevelCheckTest, WarnsOnDoubleCodingWithUnevenDice) {
    struct Case {
        const char* type;
        int colors, shapes;
        bool warns;
    };
    const Case cases[] = {
        {"DoubleCoding", 3, 2, true}, {"DoubleCoding", 2, 5, true}, {"DoubleCoding", 4, 4, false},
        {"Classic", 3, 2, false},     {"Reroll", 1, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.colors) + "/" +
                     std::to_string(c.shapes));
        std::string path = Write("dc.json", LevelJson({{"DiceGameplayType", c.type},
                                                       {"NumberOfDicesColors", c.colors},
                                                       {"NumberOfDicesShapes", c.shapes}}));
        EXPECT_EQ(Run({"check", path}), 0) << err.str();
        // The level still passes: its "ok" line goes to the output stream and the warning to the
        // error stream, so each can be checked by itself.
        EXPECT_EQ(out.str(), path + ": ok\n");
        if (c.warns) {
            EXPECT_NE(err.str().find("level check: " + path + ": warning: NumberOfDicesColors (" +
                                     std::to_string(c.colors) + ") and NumberOfDicesShapes (" +
                                     std::to_string(c.shapes) + ")"),
                      std::string::npos)
                << err.str();
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
}

// Levels the game plays but never lets the dice name a colour or shape it carries, or whose
// chest never opens before the count win (WinStateBlocksOnBoard 3: four blocks stand on two
// floors at least).
TEST_F(LevelCheckTest, WarnsWhenTheDiceCanNeverNameAFaceOrTheChestCanNeverUnlock) {
    struct Case {
        const char* what;
        const char* file;  // an edit of the assets; "" for none
        const char* pointer;
        engine::Json value;
        engine::Json level;
        const char* warning;  // "" for none
    };
    // Palette positions count from 0 and colour names from 1, so entry 2 is Color_3. With three
    // colours dealt, entry 3 (Color_4) never reaches the tower, and a likeness there gives no
    // warning. For the chest, four blocks need two floors, so unlock floor 1 is too low and 2 is
    // enough. With two slots a floor they still fit on two floors; with one slot they need four,
    // so 3 is too low.
    const Case cases[] = {
        {"as shipped", "", "", nullptr, engine::Json::object(), ""},
        {"two colours alike", "_Configuration/Assets.json", "/BlockPalette/2/BaseColor",
         "#E69F00", {{"numberOfColors", 3}},
         "dice can never tell Color_1 from Color_3, which the tower carries: Assets.json "
         "BlockColors gives both the same colour"},
        {"one colour twice", "_Configuration/Assets.json", "/BlockColors/1", "Orange",
         {{"numberOfColors", 2}}, "dice can never tell Color_1 from Color_2"},
        {"alike but not dealt", "_Configuration/Assets.json", "/BlockPalette/3/BaseColor",
         "#E69F00", {{"numberOfColors", 3}}, ""},
        {"two pictures alike", "_Configuration/Assets.json", "/AllBlockShapeData/1",
         "shape_circle", {{"numberOfShapes", 2}},
         "dice can never tell Shape_1 from Shape_2, which the tower carries: Assets.json "
         "AllBlockShapeData gives both the same picture"},
        {"a chest too low", "", "", nullptr, {{"TreasureUnlockFloor", 1}},
         "the chest can never unlock: TreasureUnlockFloor is 1, but with 4 blocks left"},
        {"a chest just high enough", "", "", nullptr, {{"TreasureUnlockFloor", 2}}, ""},
        {"two slots a floor", "", "", nullptr, {{"TreasureUnlockFloor", 2}, {"blocksInFloor", 2}},
         ""},
        {"one slot a floor", "", "", nullptr,
         {{"TreasureUnlockFloor", 3}, {"blocksInFloor", 1}},
         "the chest can never unlock: TreasureUnlockFloor is 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // An empty file name means that the row changes only the level and the shipped assets stay
        // as they are.
        if (*c.file) Edit(c.file, c.pointer, c.value);
        const std::string path = Write("w.json", LevelJson(c.level));
        EXPECT_EQ(Run({"check", "--assets", Assets().string(), path}), 0) << err.str();
        // Rows without a warning need a fully empty error stream, so an unexpected warning of
        // another kind fails them too.
        if (*c.warning)
            EXPECT_NE(err.str().find(path + ": warning: " + c.warning), std::string::npos)
                << err.str();
        else
            EXPECT_EQ(err.str(), "");
    }
}

TEST_F(LevelToolsTest, ShippedLevelsPassTheCheck) {
    std::vector<std::string> paths;
    // Takes whatever the folder holds instead of a fixed list, so a newly added level is checked
    // without a change here.
    for (const auto& entry :
         fs::directory_iterator(fs::path(DICETOWER_ASSETS_DIR) / "Resources/Levels"))
        paths.push_back(entry.path().string());
    // Without this an empty folder would leave no level to check, and the test would say nothing
    // about the shipped ones.
    ASSERT_FALSE(paths.empty());
    std::vector<std::string_view> args{"check"};
    // The views point into the strings of paths, so that list must be complete before this loop
    // and stay unchanged until Run returns.
    for (const auto& p : paths) args.push_back(p);
    EXPECT_EQ(Run(args), 0) << err.str();
}

}  // namespace
