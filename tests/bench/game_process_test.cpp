// The benchmarks' runs of the game binary stay out of the player's data folder.
#include "bench/game_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/host/command_line.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(GameProcessTest, ScratchFoldersAreNewAndGoWithTheirContents) {
    fs::path kept;
    {
        // Both folders are alive at once, so they cannot share a path by one reusing the other's.
        bench::ScratchDataFolder a, b;
        // Must stop the test here: with an empty path, the "inner" folder below would be created
        // in the working directory.
        ASSERT_FALSE(a.path().empty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        fs::create_directories(a.path() / "inner");
        ASSERT_TRUE(fs::exists(a.path()));
        // Copied out because the folder object is gone when its removal is checked; "inner" makes
        // that removal a recursive one.
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(GameProcessTest, TheCommandNamesTheScratchFolderAsTheDataFolder) {
    bench::ScratchDataFolder data;
    // The command is read back by the game's own parser, so the check holds for what the options
    // mean and not for their spelling.
    auto command = bench::StartUpCommand("/x/dicetower", data);
    std::vector<const char*> argv;
    for (const auto& arg : command) argv.push_back(arg.c_str());
    app::CommandLine parsed;
    ASSERT_EQ(app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed),
              std::nullopt);
    EXPECT_EQ(parsed.options.dataDir, data.path().string());
    EXPECT_EQ(parsed.options.display, app::DisplayMode::Offscreen);
    EXPECT_EQ(parsed.options.frames, 1);
}

// The start-up benchmark's own run, with the player's home moved to a folder of the test's.
TEST(GameProcessTest, AStartUpRunWritesOnlyIntoItsScratchFolder) {
    const fs::path binary = bench::GameBinary();
    if (!fs::exists(binary)) GTEST_SKIP() << binary << " is not built";
    testenv::TempFolder home;
    // An optional tells an unset variable from an empty one, and the copy is needed because setenv
    // may invalidate the pointer getenv returned.
    std::optional<std::string> oldHome, oldXdg;
    if (const char* v = std::getenv("HOME")) oldHome = v;
    if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    int status = -1;
    fs::path scratch;
    bool wroteSave = false;
    {
        // The save is looked for inside this block, since the folder goes when the block ends.
        bench::ScratchDataFolder data;
        scratch = data.path();
        status =
            bench::RunAndWait(bench::GameCommand(binary, {"--headless", "--frames", "2"}, data));
        wroteSave = fs::exists(data.path() / "qfpp");
    }
    // The environment is put back before the first ASSERT, which would otherwise leave the test
    // early with HOME still pointing at the temporary folder. XDG_DATA_HOME is already unset, so
    // it needs work only if it had a value.
    oldHome ? ::setenv("HOME", oldHome->c_str(), 1) : ::unsetenv("HOME");
    if (oldXdg) ::setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
    // 1 when no offscreen display can be had here; the save is written before that.
    ASSERT_GE(status, 0);
    EXPECT_TRUE(wroteSave);
    EXPECT_TRUE(fs::is_empty(home.path())) << "the run wrote into the player's data folder";
    EXPECT_FALSE(fs::exists(scratch));
}

}  // namespace
