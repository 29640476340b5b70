// Every designer file under Resources/ refuses a key it does not know, at any depth: a
// misspelt key would silently keep the code's default. The game stops with exit status 1
// naming the file and the key, and `level validate` refuses the same copy the same way.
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
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets with `pointer` (a JSON pointer to an object) given one more key.
struct MisspeltCopy {
    testenv::TempFolder assets;
    MisspeltCopy(const std::string& file, const std::string& pointer, const std::string& key) {
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", assets.path() / "Resources",
                 fs::copy_options::recursive);
        const fs::path path = assets.path() / "Resources" / file;
        engine::Json json = testenv::ReadJsonFile(path);
        testenv::JsonAt(json, pointer)[key] = 1;
        std::ofstream(path) << json.dump(2);
    }
};

int RunGame(const fs::path& assets, std::string& err) {
    const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
    std::ostringstream out, errors;
    int status = app::RunMain(4, argv, out, errors, assets);
    err = errors.str();
    return status;
}

int RunValidate(const fs::path& assets, std::string& err) {
    const std::string folder = assets.string();
    const char* argv[] = {"dicetower-tools", "level", "validate", "--assets", folder.c_str()};
    std::ostringstream out, errors;
    int status = app::RunToolsMain(5, argv, out, errors);
    err = errors.str();
    return status;
}

// Every JSON file the game reads: sprite sets are named by their keys, so they have no
// unknown ones.
std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files;
    const fs::path root = fs::path(app::BuiltInAssetsDir()) / "Resources";
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json" && entry.path().filename() != "SpriteSets.json")
            files.push_back(fs::relative(entry.path(), root).generic_string());
    return files;
}

TEST(StrictAssetsTest, AnUnknownTopKeyInAnyFileStopsTheGame) {
    for (const std::string& file : ShippedFiles()) {
        SCOPED_TRACE(file);
        testenv::CoreEnvironment env;
        MisspeltCopy copy(file, "", "misspeltKey");
        std::string err;
        EXPECT_EQ(RunGame(copy.assets.path(), err), 1);
        // A screen names the field by its node ("WinScreen.misspeltKey").
        EXPECT_NE(err.find(fs::path(file).filename().string() + ": field \""), std::string::npos)
            << err;
        EXPECT_NE(err.find("misspeltKey\": unknown field"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(env.data.path() / "qfpp")) << "nothing started";
    }
}

TEST(StrictAssetsTest, AnUnknownNestedKeyIsNamedWithItsPlace) {
    struct Case {
        const char* file;
        const char* pointer;
        const char* field;  // as the error names it
    };
    const Case cases[] = {
        {"Templates/Chest.json", "/wobble", "wobble.angel"},
        {"Templates/Block.json", "/dust", "dust.angel"},
        {"Templates/Tower.json", "/framing", "framing.angel"},
        {"Templates/DiceTray.json", "/camera", "camera.angel"},
        {"Templates/DiceTray.json", "/box", "box.angel"},
        {"Animations/DiceThrows.json", "/recordings/0/clip/tracks/1",
         "recordings[0].clip.tracks[1].angel"},
        {"_Configuration/GUI.json", "/AllGUIScreens/0", "AllGUIScreens[0].angel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        testenv::CoreEnvironment env;
        MisspeltCopy copy(c.file, c.pointer, "angel");
        std::string err;
        EXPECT_EQ(RunGame(copy.assets.path(), err), 1);
        EXPECT_NE(err.find("field \"" + std::string(c.field) + "\": unknown field"),
                  std::string::npos)
            << err;
        EXPECT_EQ(RunValidate(copy.assets.path(), err), 1);
        EXPECT_NE(err.find("field \"" + std::string(c.field) + "\""), std::string::npos) << err;
    }
}

}  // namespace
