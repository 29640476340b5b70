/*
 * Checks how the game's configuration files are found, read, checked and cached. Most tests write
 * small JSON files into a temporary assets folder, ask for a configuration through instance() or
 * LoadAll(), and compare either the values or the file and field named by the error. Loaded
 * instances are cached for the whole process, so a changed file is seen only after
 * ResetInstancesForTests. The lookups for levels, screens, sounds and layer masks are also tested,
 * some on objects built in memory. The last tests load the shipped files and delete the saved game
 * data.
 */
#include <gtest/gtest.h>

#include "app/host/app_info.h"
#include "core_test_env.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/preferences.h"
#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/player_progress_helper.h"

namespace {

using game::Configuration;
using game::GameplayConfiguration;
using game::LevelsConfiguration;

// A level that loads without complaint: one floor of height and one entry in the arrangement.
// Tests that care only about names or lists reuse it.
constexpr const char* kLevel = R"({"towerHeight": 1, "blockArrangement": ["FullFloor"],
                                   "TreasurePrefab": "Chest", "TreasureUnlockFloor": 1})";

// An assets folder of its own, with only the files a test writes.
class ConfigurationTest : public ::testing::Test {
  protected:
    // The folder is a member, so it already exists when this body runs and its path can be set as
    // the root before the first load.
    ConfigurationTest() { Configuration::SetAssetsRoot(root.path()); }
    // The body runs before the folder member is destroyed, so the cached instances are dropped
    // first and the next test cannot pick up values read from this folder.
    ~ConfigurationTest() override { Configuration::ResetInstancesForTests(); }

    // A kind is the bare file name: "GUI" gives Resources/_Configuration/GUI.json under the root.
    std::filesystem::path ConfigFile(const std::string& kind) const {
        return root.path() / "Resources" / "_Configuration" / (kind + ".json");
    }
    // The folder starts out empty, so parent directories are made on demand. A failed ASSERT_TRUE
    // marks the test as failed but returns from this helper only, and the calling test goes on.
    void Write(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::WriteFileAtomically(path, text));
    }
    void WriteConfig(const std::string& kind, const std::string& text) const {
        Write(ConfigFile(kind), text);
    }
    void WriteLevel(const std::string& name, const std::string& text = kLevel) const {
        Write(root.path() / "Resources" / "Levels" / (name + ".json"), text);
    }

    testenv::TempFolder root;
};

TEST_F(ConfigurationTest, NewGameplayAssetHasTheDefaults) {
    // An empty object is a valid file: each key left out keeps its default, so the expected
    // numbers below are the defaults themselves.
    WriteConfig("Gameplay", "{}");
    const GameplayConfiguration& c = GameplayConfiguration::instance();
    EXPECT_EQ(c.WinStateBlocksOnBoard, 3);
    EXPECT_FLOAT_EQ(c.GravityDelay, 0.05f);
    EXPECT_FLOAT_EQ(c.FallSpeed, 0.1f);
    EXPECT_FLOAT_EQ(c.FloorHeight, 1.0f);
    EXPECT_FLOAT_EQ(c.RemoveBlockAnimTime, 1.0f);
    EXPECT_FLOAT_EQ(c.RemoveBlockAnimFakeDoneTime, 1.0f);
    EXPECT_FLOAT_EQ(c.shakeRemoveAngle, 1.0f);
    EXPECT_EQ(c.shakeFallAngle, 0.0f);
    EXPECT_EQ(c.shakeTime1, 0.0f);
    EXPECT_EQ(c.BlockRemovedCoins, 0);
    EXPECT_EQ(c.shakeEase, engine::Ease::Unset);
    EXPECT_EQ(c.RemoveBlockAnimEase, engine::Ease::Unset);
    EXPECT_FALSE(c.MarkClickableBlocks);

    WriteConfig("GUI", "{}");
    const game::GUIConfiguration& gui = game::GUIConfiguration::instance();
    EXPECT_FLOAT_EQ(gui.winPanelDelay, 1.5f);
    EXPECT_FLOAT_EQ(gui.hidePopusTime, 0.7f);
    EXPECT_TRUE(gui.AllGUIScreens.empty());
}

TEST_F(ConfigurationTest, ValuesAreReadByNameAndLoadedOnce) {
    WriteConfig("Gameplay", R"({"FallSpeed": 6, "shakeEase": "OutBack", "BlockRemovedCoins": 2,
                                "MarkClickableBlocks": true})");
    const GameplayConfiguration& first = GameplayConfiguration::instance();
    // The file holds the integer 6, which is accepted for a float field. The reverse, 1.5 for an
    // integer field, is refused in the table of bad files below.
    EXPECT_FLOAT_EQ(first.FallSpeed, 6.0f);
    EXPECT_EQ(first.shakeEase, engine::Ease::OutBack);
    EXPECT_EQ(first.BlockRemovedCoins, 2);
    EXPECT_TRUE(first.MarkClickableBlocks);

    // Loaded once: a later change or removal of the file is not seen.
    std::filesystem::remove(ConfigFile("Gameplay"));
    // Comparing addresses shows that the same object came back. Equal values alone would not rule
    // out a second load.
    EXPECT_EQ(&GameplayConfiguration::instance(), &first);
    // A reset loads again, and now the file is missing.
    Configuration::ResetInstancesForTests();
    EXPECT_THROW(GameplayConfiguration::instance(), engine::AssetError);
}

TEST_F(ConfigurationTest, BadFilesAreRefusedNamingTheFileAndTheField) {
    // Both levels are written once and stay for all cases, since the loop below rewrites only the
    // configuration files.
    WriteLevel("Good");
    WriteLevel("Broken", R"({"towerHeight": 0, "blockArrangement": [], "TreasurePrefab": "C"})");
    // The error has to name a file and a field, and the two can point away from the file under
    // test: a list in Levels.json may be sound while the level it names is not.
    struct Case {
        const char* kind;
        const char* text;
        const char* file;   // file named by the error
        const char* field;  // field named by the error; "" for the whole file
    };
    // Some values are refused for their range and not their type. 2000000000 still fits a 32-bit
    // int but is over the field's limit, and 1e300 is a valid double but far above the largest
    // float, about 3.4e38. With one level, index 0 is the only valid repeat index, so 1 and -1
    // both fail. Layers are bits of a 32-bit mask, which makes 31 the last one and 32 an error.
    // Names inside lists and objects are reported as a path, such as AllLevels[1] or
    // SafeAreaPadding.top.
    const Case cases[] = {
        {"Gameplay", "{ \"FallSpeed\": ", "Gameplay.json", ""},
        {"Gameplay", "[1, 2]", "Gameplay.json", ""},
        {"Gameplay", R"({"GravityDelay": "fast"})", "Gameplay.json", "GravityDelay"},
        {"Gameplay", R"({"BlockRemovedCoins": 1.5})", "Gameplay.json", "BlockRemovedCoins"},
        {"Gameplay", R"({"shakeEase": "Wobbly"})", "Gameplay.json", "shakeEase"},
        {"Gameplay", R"({"FallSpeed": 0})", "Gameplay.json", "FallSpeed"},
        {"Gameplay", R"({"FloorHeight": 2.5})", "Gameplay.json", "FloorHeight"},
        {"Gameplay", R"({"TreasureCoins": 2000000000})", "Gameplay.json", "TreasureCoins"},
        {"Gameplay", R"({"RerollCoinsCost": -5})", "Gameplay.json", "RerollCoinsCost"},
        {"Gameplay", R"({"WinStateBlocksOnBoard": 1000000})", "Gameplay.json",
         "WinStateBlocksOnBoard"},
        {"Gameplay", R"({"GravityDelay": 1e300})", "Gameplay.json", "GravityDelay"},
        {"Levels", R"({"AllLevels": ["Good", "Missing"]})", "Levels.json", "AllLevels[1]"},
        {"Levels", R"({"AllLevels": ["Good", 3]})", "Levels.json", "AllLevels[1]"},
        {"Levels", R"({"AllLevels": ["../Good"]})", "Levels.json", "AllLevels[0]"},
        {"Levels", R"({"AllLevels": ["Broken"]})", "Broken.json", "towerHeight"},
        {"Levels", R"({"AllLevels": ["Good"], "LevelRepeatStartIndex": 1})", "Levels.json",
         "LevelRepeatStartIndex"},
        {"Levels", R"({"AllLevels": ["Good"], "LevelRepeatStartIndex": -1})", "Levels.json",
         "LevelRepeatStartIndex"},
        {"Levels", R"({"AllLevels": ["Good"], "useDevLevel": true})", "Levels.json", "devLevel"},
        {"GUI", R"({"AllGUIScreens": [{"template": "A", "GUIScreenType": "Nope"}]})", "GUI.json",
         "AllGUIScreens[0].GUIScreenType"},
        {"GUI", R"({"AllGUIScreens": [{"GUIScreenType": "Gameplay"}]})", "GUI.json",
         "AllGUIScreens[0].template"},
        {"GUI", R"({"SafeAreaPadding": {"top": "x"}})", "GUI.json", "SafeAreaPadding.top"},
        {"GUI", R"({"maxPixelRatio": 0})", "GUI.json", "maxPixelRatio"},
        {"GUI", R"({"maxPixelRatio": 12})", "GUI.json", "maxPixelRatio"},
        {"GUI", R"({"largerTextScale": 0.8})", "GUI.json", "largerTextScale"},
        {"Audio", R"({"_clipsArray_7": ["a", 2]})", "Audio.json", "_clipsArray_7[1]"},
        {"Sounds", R"({"clips": [{"name": "a", "tones": [{"frequency": 5}]}]})", "Sounds.json",
         "clips[0].tones[0].frequency"},
        {"Sounds", R"({"clips": [{"length": 1}]})", "Sounds.json", "clips[0].name"},
        {"Sounds", R"({"clips": [{"name": "a"}, {"name": "a"}]})", "Sounds.json", "clips[1].name"},
        {"Sounds", R"({"music": {"chords": [[60, 200]]}})", "Sounds.json", "music.chords[0][1]"},
        {"Sounds", R"({"mixer": {"limiterThreshold": 1.5}})", "Sounds.json",
         "mixer.limiterThreshold"},
        {"Assets", R"({"TowerPrefab": 5})", "Assets.json", "TowerPrefab"},
        {"PhysicsLayers", R"({"BlockLayer": 32})", "PhysicsLayers.json", "BlockLayer"},
        {"PhysicsLayers", R"({"TreasureLayer": -1})", "PhysicsLayers.json", "TreasureLayer"},
        {"PhysicsLayers", R"({"BlockLayer": 1.5})", "PhysicsLayers.json", "BlockLayer"},
        {"PhysicsLayers", R"({"GroundHeight": "low"})", "PhysicsLayers.json", "GroundHeight"},
        {"PhysicsLayers", R"({"GroundHeight": 1e300})", "PhysicsLayers.json", "GroundHeight"},
        // A misspelt key would keep the default without a word.
        {"Gameplay", R"({"FallSpeeed": 6})", "Gameplay.json", "FallSpeeed"},
        {"GUI", R"({"SafeAreaPadding": {"topp": 1}})", "GUI.json", "SafeAreaPadding.topp"},
        {"Levels", R"({"AllLevels": ["Good"], "levelRepeatStartIndex": 0})", "Levels.json",
         "levelRepeatStartIndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.text);
        // Without this, LoadAll could reuse instances cached by an earlier case and would not read
        // the new file.
        Configuration::ResetInstancesForTests();
        // Every kind gets an empty, valid file first. This overwrites the bad file of the previous
        // case and leaves the case's own file as the only one that can fail.
        for (const char* kind :
             {"Gameplay", "Levels", "Assets", "GUI", "Audio", "Sounds", "Editor", "PhysicsLayers"})
            WriteConfig(kind, "{}");
        WriteConfig(c.kind, c.text);
        try {
            Configuration::LoadAll();
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            // Only the file name is compared, because the folder in front of it is temporary and
            // differs from run to run.
            EXPECT_EQ(std::filesystem::path(e.path()).filename(), c.file);
            EXPECT_EQ(e.field(), c.field);
            // The message text has to carry the file name as well, so that a log line alone is
            // enough to find the bad file.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

TEST_F(ConfigurationTest, PhysicsLayersAreReadByNameAndTheTapMaskCoversBlocksAndChest) {
    WriteConfig("PhysicsLayers", R"({"BlockLayer": 2, "TreasureLayer": 4, "GroundHeight": -1.5})");
    const game::PhysicsLayersConfiguration& c = game::PhysicsLayersConfiguration::instance();
    EXPECT_EQ(c.BlockLayer, 2);
    EXPECT_EQ(c.TreasureLayer, 4);
    EXPECT_FLOAT_EQ(c.GroundHeight, -1.5f);
    // Each layer number selects one bit: layer 2 gives 4 and layer 4 gives 16, so the mask is 20.
    EXPECT_EQ(c.BlockLayerMask(), (1u << 2) | (1u << 4)) << "both layers, nothing else";

    // Blocks and chest may share a layer; the edges of the layer range are usable.
    game::PhysicsLayersConfiguration shared;
    // Built directly and not loaded from a file. With both layers at 31 the two bits coincide, and
    // combining them with "or" keeps one bit, where adding them would overflow.
    shared.BlockLayer = shared.TreasureLayer = 31;
    EXPECT_EQ(shared.BlockLayerMask(), 1u << 31);
    shared.BlockLayer = 0;
    // Layer 0 is a real layer with the value 1, not a sign for "none", so the mask holds the
    // lowest and the highest bit.
    EXPECT_EQ(shared.BlockLayerMask(), 1u | (1u << 31));
}

TEST_F(ConfigurationTest, MissingFileIsRefusedWithItsPath) {
    try {
        // No file was written for this test, so the first access itself has to throw; a missing
        // file does not fall back to the defaults.
        game::EditorConfiguration::instance();
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(std::filesystem::path(e.path()), ConfigFile("Editor"));
    }
}

TEST_F(ConfigurationTest, LevelsAreLoadedByName) {
    WriteLevel("First");
    WriteLevel("Second");
    WriteLevel("Dev");
    // "First" is listed twice and must stay twice, as the size of 3 below shows: the list is a
    // play order, not a set. The development level is named apart from the list and does not add
    // to it.
    WriteConfig("Levels", R"({"AllLevels": ["First", "Second", "First"],
                              "LevelRepeatStartIndex": 1, "useDevLevel": true, "devLevel": "Dev"})");
    const LevelsConfiguration& c = LevelsConfiguration::instance();
    ASSERT_EQ(c.AllLevels.size(), 3u);
    EXPECT_EQ(c.AllLevels[0]->name, "First");
    EXPECT_EQ(c.AllLevels[1]->name, "Second");
    EXPECT_EQ(c.AllLevels[0]->towerHeight, 1);
    EXPECT_EQ(c.LevelRepeatStartIndex, 1);
    EXPECT_TRUE(c.useDevLevel);
    // Checked before the pointer is used on the next line; a null here ends the test instead of
    // crashing it.
    ASSERT_TRUE(c.devLevel);
    EXPECT_EQ(c.devLevel->name, "Dev");
}

// A list of n levels named "0", "1", ... and repeat index r.
LevelsConfiguration MakeLevels(int n, int r) {
    // Filled in memory, so none of the checks made when a file is loaded apply. That allows the
    // empty list used at the end of the next test.
    LevelsConfiguration c;
    for (int i = 0; i < n; ++i) {
        game::LevelSO level;
        level.name = std::to_string(i);
        c.AllLevels.push_back(std::make_shared<const game::LevelSO>(level));
    }
    c.LevelRepeatStartIndex = r;
    return c;
}

TEST(GetReapitingLevelTest, RepeatsFromTheRepeatIndex) {
    // With n levels and repeat index r, a progress below n is the index itself. From there on the
    // expected index is r + (progress - r) % (n - r).
    struct Case {
        int n, r, progress, expected;
    };
    // For n = 10 and r = 4 the repeated part has 10 - 4 = 6 levels. Progress 15 gives 4 + 11 % 6 =
    // 9, the last level, and 16 gives 4 + 12 % 6 = 4, the start of the repeated part. With r = n -
    // 1 that part is one level long, so the remainder is 0 each time.
    const Case cases[] = {
        // n = 10, R = 4: the list once, then 4 to 9 over and over.
        {10, 4, 0, 0},
        {10, 4, 4, 4},
        {10, 4, 9, 9},
        {10, 4, 10, 4},
        {10, 4, 11, 5},
        {10, 4, 12, 6},
        {10, 4, 15, 9},
        {10, 4, 16, 4},
        {10, 4, 1000, 4 + (1000 - 4) % 6},
        // One level: always that one.
        {1, 0, 0, 0},
        {1, 0, 1, 0},
        {1, 0, 57, 0},
        // R = n - 1: the last level forever once the list is through.
        {5, 4, 3, 3},
        {5, 4, 4, 4},
        {5, 4, 5, 4},
        {5, 4, 99, 4},
        // R = 0: the whole list again.
        {3, 0, 3, 0},
        {3, 0, 7, 1},
        // A negative progress (only a damaged save holds one) counts as 0.
        {10, 4, -3, 0},
    };
    for (const Case& c : cases) {
        LevelsConfiguration levels = MakeLevels(c.n, c.r);
        game::LevelSOPtr level = levels.GetReapitingLevel(c.progress);
        ASSERT_TRUE(level) << c.n << " " << c.r << " " << c.progress;
        EXPECT_EQ(level->name, std::to_string(c.expected))
            << "n=" << c.n << " R=" << c.r << " progress=" << c.progress;
    }
    // An empty list has no level to repeat, and the repeated part would have length 0, so the
    // answer is null and callers have to expect it.
    EXPECT_EQ(MakeLevels(0, 0).GetReapitingLevel(0), nullptr);
}

TEST(GUIConfigurationTest, GetGUIScreenReturnsTheFirstOfItsType) {
    game::GUIConfiguration c;
    // Two entries share the Gameplay type, so the order of the list decides: HudA stands first and
    // is the one found.
    c.AllGUIScreens = {{"Win", game::GUIScreenType::GameoverWin},
                       {"HudA", game::GUIScreenType::Gameplay},
                       {"HudB", game::GUIScreenType::Gameplay}};
    ASSERT_NE(c.GetGUIScreen(game::GUIScreenType::Gameplay), nullptr);
    EXPECT_EQ(c.GetGUIScreen(game::GUIScreenType::Gameplay)->templateName, "HudA");
    EXPECT_EQ(c.GetGUIScreen(game::GUIScreenType::GameoverWin)->templateName, "Win");
    // A type that is not in the list gives null and not some other screen.
    EXPECT_EQ(c.GetGUIScreen(game::GUIScreenType::Tutorial), nullptr);
}

TEST_F(ConfigurationTest, GetSoundArrayCoversZeroToNineteen) {
    // Only the first and the last slot are filled, so an index that is off by one at either end
    // would show.
    WriteConfig("Audio", R"({"_clipsArray_0": ["tap"], "_clipsArray_19": ["win", "win2"]})");
    const game::AudioConfiguration& c = game::AudioConfiguration::instance();
    ASSERT_NE(c.GetSoundArray(19), nullptr);
    EXPECT_EQ(*c.GetSoundArray(19), (std::vector<std::string>{"win", "win2"}));
    EXPECT_EQ(*c.GetSoundArray(0), std::vector<std::string>{"tap"});
    // Slot 5 is missing from the file but inside the range, so it gives an empty array. Null is
    // kept for numbers outside 0 to 19, as the next two lines check.
    EXPECT_TRUE(c.GetSoundArray(5)->empty());
    EXPECT_EQ(c.GetSoundArray(20), nullptr);
    EXPECT_EQ(c.GetSoundArray(-1), nullptr);
}

TEST(ShippedConfigurationTest, EveryKindLoads) {
    // This test does without the fixture, so it has to point the root at the shipped assets itself
    // and drop the loaded instances at the end. Otherwise a later test could be handed the shipped
    // values.
    Configuration::SetAssetsRoot(app::BuiltInAssetsDir());
    EXPECT_NO_THROW(Configuration::LoadAll());
    EXPECT_FALSE(game::GUIConfiguration::instance().privacyPolicyURL.empty());
    EXPECT_FALSE(game::AssetsConfiguration::instance().TowerPrefab.empty());
    Configuration::ResetInstancesForTests();
}

TEST(ClearAllGameFilesTest, RemovesTheSaveFileAndThePreferences) {
    testenv::CoreEnvironment env;
    game::PlayerProgressHelper::SavePlayerProgress(game::PlayerProgress{});
    engine::Preferences::SetInt("kept", 1);
    // Makes sure there is a file to delete; without this check the test would also pass if the
    // save had not been written at all.
    ASSERT_TRUE(std::filesystem::exists(game::PlayerProgressHelper::SaveFilePath()));

    GameplayConfiguration::ClearAllGameFiles();
    EXPECT_FALSE(std::filesystem::exists(game::PlayerProgressHelper::SaveFilePath()));
    EXPECT_FALSE(engine::Preferences::HasKey("kept"));
    GameplayConfiguration::ClearAllGameFiles();  // nothing left to delete: still fine
}

}  // namespace
