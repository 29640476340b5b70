// dicetower-tools as a designer meets it: every verb explains itself on --help, and every
// refusal says why, on the error stream, with a non-zero exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "game/core/core_test_env.h"

namespace {

// Runs the tool's entry point inside the test process, with string streams in place of the
// console, so a test can read the exit status and both outputs of one call. CoreEnvironment
// supplies the data folder that the test files are written to.
class ToolsCommandsTest : public ::testing::Test {
  protected:
    // Builds an argument list as a shell would, with the program's name first and the given words
    // after it, and returns the exit status.
    int Run(const std::vector<std::string>& words) {
        std::vector<std::string> all{"dicetower-tools"};
        all.insert(all.end(), words.begin(), words.end());
        std::vector<const char*> argv;
        // These pointers refer to the strings inside all, so that vector must be complete before
        // this loop and must outlive the call.
        for (auto& w : all) argv.push_back(w.c_str());
        // Emptying both streams first means that out and err hold only the latest run's text,
        // which the checks after each call rely on.
        out.str("");
        err.str("");
        return app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    // Writes a small level file and returns its path. A failed write is reported with EXPECT_TRUE
    // because ASSERT_TRUE returns without a value and cannot be used in a function that returns a
    // string.
    std::string Level() const {
        std::filesystem::path path = env.data.path() / "l.json";
        EXPECT_TRUE(engine::WriteFileAtomically(
            path, R"({"towerHeight": 2, "TreasurePrefab": "Chest", "TreasureUnlockFloor": 1})"));
        return path.string();
    }

    std::ostringstream out, err;
    testenv::CoreEnvironment env;
};

TEST_F(ToolsCommandsTest, EveryVerbAnswersHelpWithItsUsageAndDoesNothingElse) {
    // This file and the level's content are recorded before the loop. If a --help case ran its
    // verb after all, data clear would remove the first and generate-arrangements would change the
    // second.
    ASSERT_TRUE(engine::WriteFileAtomically(env.data.path() / "qfpp", "e30="));
    std::string level = Level();
    const std::string before = *engine::ReadWholeFile(level);
    struct Case {
        std::vector<std::string> words;
        // Only the beginning is compared, so a usage line may go on with further options without
        // breaking its case.
        const char* usage;  // the usage line's start
    };
    // Besides the bare verbs, some cases put valid arguments before --help, such as a real level
    // file or --count 3. Help has to win there too, although the command line is otherwise ready
    // to run.
    const Case cases[] = {
        {{"--help"}, "usage: dicetower-tools COMMAND"},
        {{"data", "--help"}, "usage: dicetower-tools data COMMAND"},
        {{"data", "clear", "--help"}, "usage: dicetower-tools data clear [--data-dir DIR]"},
        {{"level", "--help"}, "usage: dicetower-tools level COMMAND"},
        {{"level", "generate-arrangements", "--help"},
         "usage: dicetower-tools level generate-arrangements FILE"},
        {{"level", "generate-arrangements", level, "--help"},
         "usage: dicetower-tools level generate-arrangements FILE"},
        {{"level", "randomize-arrangements", "--help"},
         "usage: dicetower-tools level randomize-arrangements FILE [--seed S]"},
        {{"level", "check", "--help"}, "usage: dicetower-tools level check [--assets DIR] FILE..."},
        {{"level", "validate", "--help"}, "usage: dicetower-tools level validate"},
        {{"level", "new", "--help"}, "usage: dicetower-tools level new"},
        {{"simulate", "--help"}, "usage: dicetower-tools simulate"},
        {{"simulate", "--games", "1", "--help"}, "usage: dicetower-tools simulate"},
        {{"save", "--help"}, "usage: dicetower-tools save COMMAND"},
        {{"save", "show", "--help"}, "usage: dicetower-tools save show"},
        {{"sound", "--help"}, "usage: dicetower-tools sound export"},
        {{"sound", "export", "--help"}, "usage: dicetower-tools sound export"},
        {{"sound", "export", "out", "--help"}, "usage: dicetower-tools sound export"},
        {{"record-throws", "--help"}, "usage: dicetower-tools record-throws"},
        {{"record-throws", "--count", "3", "--help"}, "usage: dicetower-tools record-throws"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(Run(c.words), 0);
        // rfind with position 0 can match only at the very start, so the result is 0 when the
        // output begins with the usage line and npos otherwise.
        EXPECT_EQ(out.str().rfind(c.usage, 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
    }
    EXPECT_TRUE(std::filesystem::exists(env.data.path() / "qfpp")) << "help cleared the data";
    EXPECT_EQ(*engine::ReadWholeFile(level), before) << "help rewrote the level";
    // The path is relative to the working directory, which is where the case "sound export out
    // --help" would have put its folder.
    EXPECT_FALSE(std::filesystem::exists("out")) << "sound export --help wrote its folder";
    // The overview names every verb.
    Run({"--help"});
    // Each entry is searched for as one string, so a two-word verb must appear with its group in
    // front of it.
    for (const char* verb : {"data clear", "level generate-arrangements",
                             "level randomize-arrangements", "level check", "level validate",
                             "level new", "simulate", "save show", "sound export", "record-throws"})
        EXPECT_NE(out.str().find(verb), std::string::npos) << verb;
}

TEST_F(ToolsCommandsTest, EveryRefusalSaysWhy) {
    // The level file exists and can be read, so the cases that use it are refused for their
    // options or their number of files, not for a bad path.
    std::string level = Level();
    const std::string missing = (env.data.path() / "missing.json").string();
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string reason;  // follows "dicetower-tools: "
    };
    // Status 2 marks a command line that cannot be used, including an --assets path that is no
    // folder; status 1 marks a level FILE that cannot be read. The "-4" case shows that a word
    // after --seed is taken as its value even when it begins with a dash.
    const Case cases[] = {
        {{}, 2, "expected a command"},
        {{"explode"}, 2, "unknown command \"explode\""},
        {{"data"}, 2, "data: expected a command"},
        {{"data", "wipe"}, 2, "unknown command \"data wipe\""},
        {{"data", "clear", "--force"}, 2, "data clear: unexpected \"--force\""},
        {{"data", "clear", "--data-dir"}, 2, "data clear: --data-dir needs a DIR"},
        {{"level"}, 2, "level: expected a command"},
        {{"level", "explode"}, 2, "unknown command \"level explode\""},
        {{"level", "generate-arrangements"}, 2, "level generate-arrangements: expected one FILE"},
        {{"level", "generate-arrangements", level, level},
         2,
         "level generate-arrangements: expected one FILE"},
        {{"level", "generate-arrangements", level, "--seed", "1"},
         2,
         "level generate-arrangements: unknown option \"--seed\""},
        {{"level", "randomize-arrangements", level, "--seed"},
         2,
         "level randomize-arrangements: --seed needs a value"},
        {{"level", "randomize-arrangements", level, "--seed", "-4"},
         2,
         "level randomize-arrangements: --seed \"-4\" is not a whole number"},
        {{"level", "check"}, 2, "level check: expected at least one FILE"},
        {{"level", "check", "--assets"}, 2, "level check: --assets needs a value"},
        {{"level", "check", "--fast", level}, 2, "level check: unknown option \"--fast\""},
        {{"level", "check", missing}, 1, "level check: " + missing + ": cannot be read"},
        {{"level", "generate-arrangements", missing},
         1,
         "level generate-arrangements: " + missing + ": cannot be read"},
        {{"level", "check", "--assets", missing, level},
         2,
         "level check: --assets " + missing + " is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(Run(c.words), c.status);
        // The message has to start with the program's name and the reason; more text may follow
        // it.
        EXPECT_EQ(err.str().rfind("dicetower-tools: " + c.reason, 0), 0u) << err.str();
        // Nothing may reach the normal output, so a script that reads it does not take a refusal
        // for a result.
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
