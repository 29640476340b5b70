// Full screen on an X server with no window manager: nothing resizes the window, and the game
// must draw for the window's own size, not the screen's. Runs on a private Xvfb; skipped where
// there is none.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/host/display_loop.h"
#include "engine/platform/system/log.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/render/png_file.h"
#include "engine/render/screen.h"
#include "game/core/core_test_env.h"

// Tries full screen on an X server started just for the test. The fixture owns that server: its
// constructor finds Xvfb, spawns it, waits for the display number and points DISPLAY at it, and
// its destructor undoes both. DISPLAY belongs to the whole process, so the server must be ready
// before SDL opens a window. One test then asks the display for its sizes, and the other runs the
// display loop and measures the screenshot.
extern char** environ;

namespace {

// Unlike the 90x160 the tests ask for in both directions, so a screen size used by mistake shows
// up.
constexpr int kScreenWidth = 320, kScreenHeight = 240;

std::optional<std::filesystem::path> FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Using <= also visits an empty last entry: for "/a:" start reaches 3, the length, and the
    // candidate is "Xvfb" in the current folder. Without a trailing colon, start ends one past the
    // length and the loop stops.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// An Xvfb of our own, and DISPLAY pointing at it, for the lifetime of the object.
class PrivateXServer {
  public:
    PrivateXServer() {
        auto xvfb = FindXvfb();
        if (!xvfb) {
            why_ = "no Xvfb on PATH";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) return;
        // -displayfd: the server picks a free display and writes its number when it is ready.
        std::string screen =
            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {xvfb->c_str(),  "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child keeps only the write end, whose number it was given on its command line.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int spawned =
            posix_spawn(&pid_, xvfb->c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // posix_spawn returns an error number and may leave the pid undefined, so it is reset to
        // keep the destructor from signalling a stray process.
        if (spawned != 0) {
            pid_ = 0;
            ::close(fds[0]);
            why_ = "cannot start Xvfb";
            return;
        }
        // The parent's write end is already closed, so if Xvfb dies early the read meets end of
        // file instead of waiting forever, and the number stays empty.
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        // pid_ is kept here, so the destructor still stops and reaps the child.
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        // The old value must be saved before it is overwritten; if there was none, the destructor
        // unsets the variable.
        if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    ~PrivateXServer() {
        if (ready_)
            oldDisplay_ ? ::setenv("DISPLAY", oldDisplay_->c_str(), 1) : ::unsetenv("DISPLAY");
        // The check matters because kill with pid 0 would signal the test's own process group.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would stop the same server twice.
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }

  private:
    pid_t pid_ = 0;
    bool ready_ = false;
    // Stands as the reason when the pipe cannot be made, since that path returns without setting
    // one.
    std::string why_ = "cannot start Xvfb";
    std::optional<std::string> oldDisplay_;
};

class FullscreenWithoutWindowManager : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x.ready()) GTEST_SKIP() << x.why();
    }
    // GoogleTest builds a new fixture for each test, so each one gets its own server.
    PrivateXServer x;
};

TEST_F(FullscreenWithoutWindowManager, TheDisplayReportsTheWindowsOwnSize) {
    engine::DisplayConfig config;
    config.width = 90;
    config.height = 160;
    config.fullscreen = true;
    config.msaaSamples = 0;
    std::string error;
    // Capturing starts before Open, so lines logged while the window is being opened are caught.
    engine::ScopedLogCapture log;
    auto display = engine::SdlDisplay::Open(config, &error);
    if (!display) GTEST_SKIP() << "no GL window on Xvfb: " << error;
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // SDL itself believes the screen's size.
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(display->window(), &sdlWidth, &sdlHeight);
    // This confirms the condition under test: SDL reports 320 although the window is 90 wide, so
    // the sizes below cannot simply be SDL's answer.
    EXPECT_EQ(sdlWidth, kScreenWidth);
    EXPECT_EQ(display->drawableWidth(), 90);
    EXPECT_EQ(display->drawableHeight(), 160);
    EXPECT_EQ(display->windowWidth(), 90);
    EXPECT_EQ(display->windowHeight(), 160);
    EXPECT_TRUE(log.Contains("I the window stays 90x160")) << testing::PrintToString(log.lines());
}

TEST_F(FullscreenWithoutWindowManager, FramesAreDrawnForTheWindow) {
    testenv::TempFolder temp;
    const auto shot = temp.path() / "shot.png";
    engine::Runtime runtime;
    app::LaunchOptions options;
    options.width = 90;
    options.height = 160;
    options.fullscreen = true;
    options.frames = 3;
    options.screenshot = shot.string();
    ASSERT_EQ(app::RunWithDisplay(options, runtime), 0);
    // The sizes are copied first so that the global screen size can be put back before any check
    // can end the test.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 160);
    auto picture = engine::ReadPng(shot.string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 90);
    EXPECT_EQ(picture->height, 160);
}

}  // namespace
