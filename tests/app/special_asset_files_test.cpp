// A designer file that is not a regular file, through the real program: a FIFO (which a plain
// open would wait on for ever) or a link to /dev/zero (which a plain read would follow until the
// memory runs out) in the place of a configuration file, a template, a screen, the dice throws
// or the font. The game stops at once with exit status 1 naming the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(SpecialAssetFilesTest, AFifoOrADeviceInAnyAssetsPlaceStopsTheGameNamingIt) {
    const char* files[] = {"Resources/_Configuration/Gameplay.json",
                           "Resources/Templates/Block.json", "Resources/Templates/WinScreen.json",
                           "Resources/Animations/DiceThrows.json", "fonts/DejaVuSans-Bold.ttf"};
    for (const char* file : files)
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(file) + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
            testenv::CoreEnvironment env;
            testenv::TempFolder assets;
            fs::copy(app::BuiltInAssetsDir(), assets.path(), fs::copy_options::recursive);
            const fs::path path = assets.path() / file;
            fs::remove(path);
            if (fifo)
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            else
                fs::create_symlink("/dev/zero", path);
            const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
            std::ostringstream out, err;
            EXPECT_EQ(app::RunMain(4, argv, out, err, assets.path()), 1);
            EXPECT_NE(err.str().find(path.string()), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(fifo ? "FIFO" : "device"), std::string::npos) << err.str();
        }
}

}  // namespace
