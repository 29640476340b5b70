// The game refuses, at start-up, assets its towers could not be built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/platform/records/json.h"
#include "support/json_files.h"

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets with one JSON field changed.
void Edit(const fs::path& file, const std::string& key, const engine::Json& value) {
    // Reads the whole document and writes it all back, so every field but one keeps its value. The
    // key is a plain top-level member name, not a path: a nested value is changed by passing its
    // whole outer object.
    engine::Json json = testenv::ReadJsonFile(file);
    json[key] = value;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the game reads it.
    std::ofstream(file) << json.dump(2);
}

TEST(GameSceneTest, StartUpRefusesWhatNoTowerCanBeBuiltFrom) {
    struct Case {
        const char* file;  // under Resources/
        const char* key;
        engine::Json value;
    };
    // Each row breaks one field of one file, so the refusal can only come from that field. Empty
    // lists and empty names count as well as unknown names.
    const Case cases[] = {
        {"Levels/Level_02.json", "TreasurePrefab", "Chst"},
        {"_Configuration/Assets.json", "TowerPrefab", "Towr"},
        {"_Configuration/Assets.json", "BlockPrefab", ""},
        {"_Configuration/Assets.json", "BlockColors", engine::Json::array()},
        {"_Configuration/Assets.json", "BlockColors", {"Orange", "Orange", "Mauve"}},
        {"_Configuration/Assets.json", "AllBlockShapeData", {"shape_circle"}},
        {"_Configuration/Levels.json", "AllLevels", engine::Json::array()},
        {"_Configuration/PhysicsLayers.json", "TreasureLayer", 40},
        {"_Configuration/GUI.json",
         "AllGUIScreens",
         {{{"template", "Nowhere"}, {"GUIScreenType", "Gameplay"}}}},
        {"Templates/GameplayScreen.json", "lable", engine::Json::object()},
        {"Templates/WinScreen.json", "screen", {{"GUIScreenType", "Nope"}}},
        {"Templates/SpriteSets.json", "Labels", {"coin", "unicorn"}},
        {"_Configuration/Services.json", "androidAppToken", "UPPER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        // Data folder and assets are made anew for each row, so one row's edit can't cause the
        // next row's refusal.
        testenv::CoreEnvironment env;
        testenv::TempFolder assets;
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", assets.path() / "Resources",
                 fs::copy_options::recursive);
        Edit(assets.path() / "Resources" / c.file, c.key, c.value);

        const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
        std::ostringstream out, err;
        // The 4 is the length of argv and must change with it.
        EXPECT_EQ(app::RunMain(4, argv, out, err, assets.path()), 1);
        // Only the file's base name is looked for, since the folder before it is a temporary one.
        EXPECT_NE(err.str().find(fs::path(c.file).filename().string()), std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(c.key), std::string::npos) << err.str();
        // Being refused is not enough: the data folder must also show no trace of a started game.
        EXPECT_FALSE(fs::exists(env.data.path() / "qfpp")) << "nothing started";
    }
}

}  // namespace
