// The window's icon: the picture the build draws from packaging/icon.svg is where the game
// looks for it, and a missing or damaged one costs one log line, never the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/host/window_icon.h"
#include "engine/platform/system/log.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowIconTest, TheBuiltIconIsTheDrawingWithClearCorners) {
    engine::ScopedLogCapture log;
    std::optional<engine::Image> icon = app::ReadWindowIcon(app::WindowIconFile());
    ASSERT_TRUE(icon) << app::WindowIconFile();
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(icon->width, 64);
    ASSERT_EQ(icon->height, 64);
    ASSERT_EQ(icon->channels, 4);
    auto alpha = [&](int x, int y) { return icon->row(y)[x * 4 + 3]; };
    // The rounded square: its corners let the desktop through, its middle is drawn.
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
    EXPECT_EQ(alpha(32, 32), 255);
}

TEST(WindowIconTest, AMissingOrDamagedIconIsOneLogLine) {
    const fs::path dir = fs::temp_directory_path() / "dicetower-window-icon-test";
    fs::create_directories(dir);
    std::ofstream(dir / "cut.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    for (const fs::path& file : {dir / "missing.png", dir / "cut.png", dir}) {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(app::ReadWindowIcon(file.string())) << file;
        ASSERT_EQ(log.lines().size(), 1u) << file;
        EXPECT_TRUE(log.Contains("no window icon: " + file.string())) << log.lines()[0];
    }
    fs::remove_all(dir);
}

}  // namespace
