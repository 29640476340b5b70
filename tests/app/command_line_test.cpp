/*
 * Drives the game's and the tools' command lines in-process and checks what a caller would see:
 * parsed options, exit status, printed text and files left on disk. A word list becomes an argv,
 * which goes either straight to the parser or, through the fixtures, into RunMain and RunToolsMain
 * with string streams in place of the console. In these tests status 0 means success, 2 a refused
 * command line or folder, and 1 assets or a level that fail to load. Fixture tests start with a
 * new core environment, and the streams are emptied before each run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host/app_info.h"
#include "app/host/command_line.h"
#include "app/host/game_main.h"
#include "app/tools/tools_commands.h"
#include "engine/audio/audio.h"
#include "engine/platform/events/app_events.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/preferences.h"
#include "engine/platform/records/json.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "game/core/core_test_env.h"
#include "game/core/encryptor.h"

namespace {

using app::CommandLine;
using app::DisplayMode;

// argv from a list of words, with the program name first.
class Args {
  public:
    // pointers_ is filled only once words_ is complete, because a growing vector moves its strings
    // and would leave earlier c_str() pointers dangling. The pointers hold as long as words_ stays
    // alive and unchanged.
    Args(const std::vector<std::string>& words) : words_{"dicetower"} {
        words_.insert(words_.end(), words.begin(), words.end());
        for (auto& w : words_) pointers_.push_back(w.c_str());
    }
    int argc() const { return static_cast<int>(pointers_.size()); }
    // No null entry closes the array, so argc() is the only bound on it.
    const char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<const char*> pointers_;
};

// Gives back nullopt when the words are accepted and the parser's message otherwise. args, and
// with it argv, is gone once this returns.
std::optional<std::string> Parse(const std::vector<std::string>& words, CommandLine& out) {
    Args args(words);
    return app::ParseCommandLine(args.argc(), args.argv(), out);
}

TEST(CommandLineTest, ParsesEveryOption) {
    CommandLine c;
    ASSERT_EQ(Parse({"--headless", "--frames", "30", "--data-dir", "/tmp/x", "--seed", "7"}, c),
              std::nullopt);
    EXPECT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_EQ(c.options.display, DisplayMode::Headless);
    EXPECT_EQ(c.options.frames, 30);
    EXPECT_EQ(c.options.dataDir, "/tmp/x");
    EXPECT_EQ(c.options.seed, 7u);

    // The --name=value spelling is mixed with the two-word one here, so both have to work within
    // one command line.
    ASSERT_EQ(Parse({"--offscreen", "--screenshot=shot.png", "--size", "320x480", "--frames=2"}, c),
              std::nullopt);
    EXPECT_EQ(c.options.display, DisplayMode::Offscreen);
    EXPECT_EQ(c.options.screenshot, "shot.png");
    EXPECT_EQ(c.options.width, 320);
    EXPECT_EQ(c.options.height, 480);
    EXPECT_EQ(c.options.frames, 2);

    // c still holds Offscreen and 320x480 from the parse before; finding Window and width 540
    // shows that a parse starts again from the defaults instead of adding to earlier options.
    ASSERT_EQ(Parse({"--fullscreen"}, c), std::nullopt);
    EXPECT_EQ(c.options.display, DisplayMode::Window);
    EXPECT_TRUE(c.options.fullscreen);
    EXPECT_EQ(c.options.width, 540);
    EXPECT_EQ(c.options.msaa, std::nullopt) << "the display decides";

    // 0 is a chosen value and differs from nullopt, which stands for the option not being given.
    ASSERT_EQ(Parse({"--msaa", "0"}, c), std::nullopt);
    EXPECT_EQ(c.options.msaa, 0);
    ASSERT_EQ(Parse({"--msaa=8"}, c), std::nullopt);
    EXPECT_EQ(c.options.msaa, 8);

    // The four numbers run left, top, right, bottom, so 132.5 lands in top and 96 in bottom, and
    // fractions are kept.
    ASSERT_EQ(Parse({"--assets", "/tmp/a", "--safe-area", "0,132.5,0,96"}, c), std::nullopt);
    EXPECT_EQ(c.options.assetsDir, "/tmp/a");
    ASSERT_TRUE(c.options.safeArea);
    EXPECT_FLOAT_EQ(c.options.safeArea->left, 0);
    EXPECT_FLOAT_EQ(c.options.safeArea->top, 132.5f);
    EXPECT_FLOAT_EQ(c.options.safeArea->right, 0);
    EXPECT_FLOAT_EQ(c.options.safeArea->bottom, 96);

    ASSERT_EQ(Parse({"--level", "Level_05"}, c), std::nullopt);
    EXPECT_EQ(c.options.level, "Level_05");

    ASSERT_EQ(Parse({"--version"}, c), std::nullopt);
    EXPECT_EQ(c.action, CommandLine::Action::Version);
}

TEST(CommandLineTest, RefusesBadInput) {
    // Several entries carry a valid --headless --frames 1 so that the remaining words are what
    // gets refused: --seed -4 for its sign, the long seed because it is more than 64 bits can
    // hold. A number with a tail, such as 5x, is an error and is not read as 5. Level names that
    // are empty, are "..", or contain a path are refused too.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--headless"},  // no frame count
        {"--headless", "--frames"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "5x"},
        {"--headless", "--offscreen", "--frames", "1"},
        {"--headless", "--frames", "1", "--seed", "-4"},
        {"--headless", "--frames", "1", "--seed", "99999999999999999999999"},
        {"--size", "0x100"},
        {"--size", "100"},
        {"--size", "100x"},
        {"--data-dir"},
        {"--data-dir="},
        {"--screenshot", "a.png"},  // needs --offscreen
        {"--headless", "--frames", "1", "--fullscreen"},
        {"--headless=yes", "--frames", "1"},
        {"--assets"},
        {"--assets="},
        {"--safe-area", "0,10,0"},
        {"--safe-area", "0,10,0,5,1"},
        {"--safe-area", "0,-10,0,5"},
        {"--safe-area", "0,,0,5"},
        {"--safe-area", "a,b,c,d"},
        {"--level"},
        {"--level", ""},
        {"--level", "../Levels/Level_05"},
        {"--level", ".."},
        {"--msaa"},
        {"--msaa", "-1"},
        {"--msaa", "17"},
        {"--msaa", "four"},
        {"--offscreen", "--msaa", "4"},
    };
    for (const auto& words : bad) {
        // A new c for each entry keeps one refused line from affecting the next; joined names the
        // entry when the check fails.
        CommandLine c;
        std::string joined;
        for (const auto& w : words) joined += w + " ";
        EXPECT_NE(Parse(words, c), std::nullopt) << joined;
    }
}

// Runs the whole game entry point inside the test. assets starts as the built-in folder and is
// handed over on each Run, so a test can point it elsewhere first. env is built anew for every
// test and gives access to the clock, the data folder and the recorded analytics events.
class RunMainTest : public ::testing::Test {
  protected:
    // Emptying both streams first means a check after Run sees only that run's text, even when a
    // test runs the game several times. The result is the exit status.
    int Run(const std::vector<std::string>& words) {
        Args args(words);
        out.str("");
        err.str("");
        return app::RunMain(args.argc(), args.argv(), out, err, assets);
    }
    std::filesystem::path assets = app::BuiltInAssetsDir();
    std::ostringstream out, err;
    testenv::CoreEnvironment env;
};

TEST_F(RunMainTest, HelpAndVersion) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("--headless"), std::string::npos);
    EXPECT_EQ(Run({"--version"}), 0);
    // The exact match works because Run has cleared the help text of the call before.
    EXPECT_EQ(out.str(), std::string("dicetower ") + app::Version() + "\n");
}

TEST_F(RunMainTest, UsageErrorsExitTwoWithUsageOnStderr) {
    EXPECT_EQ(Run({"--frobnicate"}), 2);
    EXPECT_NE(err.str().find("unknown option \"--frobnicate\""), std::string::npos);
    EXPECT_NE(err.str().find("usage: dicetower"), std::string::npos);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Run({"--headless", "--frames", "many"}), 2);
}

TEST_F(RunMainTest, AMissingAssetsFolderIsAUsageError) {
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--assets", "/no/such/folder"}), 2);
    EXPECT_NE(err.str().find("--assets /no/such/folder is not a folder"), std::string::npos)
        << err.str();
}

TEST_F(RunMainTest, UnusableDataDirIsRefused) {
    // A plain file stands where the folder should be, so the path exists and yet can't hold a
    // save.
    ASSERT_TRUE(engine::WriteFileAtomically(env.data.path() / "a-file", "x"));
    std::string dir = (env.data.path() / "a-file").string();
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", dir}), 2);
    EXPECT_NE(err.str().find("--data-dir " + dir + " is not usable"), std::string::npos);

    // A mistyped parent starts no fresh save somewhere new.
    const std::string typo = (env.data.path() / "nonexistent" / "x").string();
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", typo}), 2);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    // The refusal must come before any folder is created, or the mistyped parent would now exist.
    EXPECT_FALSE(std::filesystem::exists(env.data.path() / "nonexistent"));
}

TEST_F(RunMainTest, HeadlessRunWritesTheSaveFileAndTheFunnel) {
    testenv::TempFolder data;
    EXPECT_EQ(
        Run({"--headless", "--frames", "3", "--data-dir", data.path().string(), "--seed", "12"}), 0)
        << err.str();
    auto stored = engine::ReadWholeFile(data.path() / "qfpp");
    ASSERT_TRUE(stored);
    // The stored text is decrypted from base64 before it is parsed as JSON, so the file's encoding
    // is under test along with its content.
    auto json = engine::Json::parse(game::Encryptor::DecryptBase64(*stored));
    EXPECT_EQ(json["Level"], 0);
    // The quit notification saved the quit time from the clock.
    EXPECT_EQ(json["appQuitTime"].get<double>(), engine::Clock::MinutesSince0001(env.now.local));
    // ASSERT rather than EXPECT, since the lines below index the first two events and would read
    // past a shorter list.
    ASSERT_GE(env.analytics->events.size(), 2u);
    EXPECT_EQ(env.analytics->events[0].event, "game_start");
    EXPECT_EQ(env.analytics->events[1].event, "level_start");
    // The run must take its event handlers down again; one left behind would still be registered
    // when the next run starts in this process.
    EXPECT_EQ(engine::AppEvents::HandlerCount(), 0);
}

TEST_F(RunMainTest, ADesignersLevelLeavesTheStoredProgressAsItWas) {
    testenv::TempFolder data;
    const std::string dir = data.path().string();
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--data-dir", dir}), 0) << err.str();
    const auto before = engine::ReadWholeFile(data.path() / "qfpp");
    ASSERT_TRUE(before);
    env.now.local += std::chrono::hours(1);  // a save now would store another quit time
    EXPECT_EQ(Run({"--headless", "--frames", "120", "--data-dir", dir, "--level", "Level_05"}), 0)
        << err.str();
    EXPECT_EQ(engine::ReadWholeFile(data.path() / "qfpp"), before);

    // The next ordinary run saves again.
    EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", dir}), 0) << err.str();
    // This also gives the equality above its meaning: with the clock moved on an hour, a run that
    // saves does change the bytes.
    EXPECT_NE(engine::ReadWholeFile(data.path() / "qfpp"), before);

    // Nowhere is a well-formed name, so it isn't a usage error; the run fails on the level file
    // and ends with 1 instead of 2.
    EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", dir, "--level", "Nowhere"}), 1);
    EXPECT_NE(err.str().find("Nowhere.json"), std::string::npos) << err.str();
}

TEST_F(RunMainTest, AHeadlessRunOpensNoAudioDeviceAndMakesNoSound) {
    // The count may already include devices opened earlier in this process, so it is compared with
    // its value before the run and not with zero.
    const int before = engine::SdlAudioBackend::DevicesOpened();
    EXPECT_EQ(Run({"--headless", "--frames", "120"}), 0) << err.str();
    EXPECT_EQ(engine::SdlAudioBackend::DevicesOpened(), before);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(engine::Audio::HasOutput());
}

TEST_F(RunMainTest, RefusedAssetsExitOneNamingFileAndField) {
    testenv::TempFolder fixture;
    auto config = fixture.path() / "Resources" / "_Configuration";
    std::filesystem::create_directories(config);
    for (const char* kind : {"Gameplay", "Levels", "Assets", "GUI", "Audio", "Editor"})
        ASSERT_TRUE(engine::WriteFileAtomically(config / (std::string(kind) + ".json"), "{}"));
    // Replaces the empty GUI.json from the loop. The message must name this file and this field,
    // although the other files are empty objects.
    ASSERT_TRUE(engine::WriteFileAtomically(config / "GUI.json", R"({"showScreenTime": "slow"})"));
    assets = fixture.path();
    EXPECT_EQ(Run({"--headless", "--frames", "1"}), 1);
    EXPECT_NE(err.str().find("GUI.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("showScreenTime"), std::string::npos) << err.str();
    // Nothing started: no save file was written.
    EXPECT_FALSE(std::filesystem::exists(env.data.path() / "qfpp"));
}

// The same arrangement for the tools program, which takes its assets folder from the command line
// and not as an argument of its main function.
class ToolsTest : public ::testing::Test {
  protected:
    // argv points into all, so all is complete before the pointers are taken and outlives the
    // call.
    int Run(std::initializer_list<std::string> words) {
        std::vector<std::string> all{"dicetower-tools"};
        all.insert(all.end(), words);
        std::vector<const char*> argv;
        for (auto& w : all) argv.push_back(w.c_str());
        out.str("");
        err.str("");
        return app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    std::ostringstream out, err;
    testenv::CoreEnvironment env;
};

TEST_F(ToolsTest, HelpListsTheCommands) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("data clear [--data-dir DIR]"), std::string::npos);
    // With no command at all the status is 2; only an explicit --help counts as success.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"level", "explode"}), 2);
    EXPECT_NE(err.str().find("unknown command"), std::string::npos);
    EXPECT_EQ(Run({"data", "clear", "--force"}), 2);
}

TEST_F(ToolsTest, DataClearEmptiesTheGivenFolder) {
    testenv::TempFolder data;
    ASSERT_TRUE(engine::WriteFileAtomically(data.path() / "qfpp", "e30="));
    ASSERT_TRUE(engine::WriteFileAtomically(data.path() / "preferences.json", R"({"a": 1})"));
    EXPECT_EQ(Run({"data", "clear", "--data-dir", data.path().string()}), 0);
    EXPECT_EQ(out.str(), "All data cleared!\n");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "qfpp"));
    // The two files are cleared differently: qfpp is removed, while preferences.json stays and
    // holds an empty object.
    EXPECT_EQ(engine::Json::parse(*engine::ReadWholeFile(data.path() / "preferences.json")),
              engine::Json::object());
}

}  // namespace
