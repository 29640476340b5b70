// `dicetower-tools record-throws`: seeded, it writes the same recordings every time, in the
// form the game reads; misuse is refused with the usage.
#include <gtest/gtest.h>

#include <sstream>

#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "game/core/core_test_env.h"
#include "game/dice/dice_throws_file.h"

namespace {

class ThrowToolsTest : public ::testing::Test {
  protected:
    // Puts the program name in front, since RunToolsMain is given a main-style argv, and empties
    // both streams so that each check sees only the output of the latest run.
    int Run(std::vector<const char*> args) {
        args.insert(args.begin(), "dicetower-tools");
        out.str("");
        err.str("");
        return app::RunToolsMain(static_cast<int>(args.size()), args.data(), out, err);
    }
    testenv::TempFolder dir;
    std::ostringstream out, err;
};

TEST_F(ThrowToolsTest, SeededRecordingsAreTheSameFileEveryTime) {
    // The paths stay in named strings because the argument list holds bare c_str() pointers into
    // them.
    const std::string a = (dir.path() / "a.json").string(), b = (dir.path() / "b.json").string();
    ASSERT_EQ(
        Run({"record-throws", "--count", "2", "--dice", "3", "--out", a.c_str(), "--seed", "5"}), 0)
        << err.str();
    EXPECT_NE(out.str().find("2 throws of 3 dice"), std::string::npos) << out.str();
    // The same options in another order: the bytes may depend on the values given, not on where
    // they stand.
    ASSERT_EQ(
        Run({"record-throws", "--seed", "5", "--out", b.c_str(), "--dice", "3", "--count", "2"}), 0)
        << err.str();
    ASSERT_TRUE(engine::ReadWholeFile(a));
    EXPECT_EQ(*engine::ReadWholeFile(a), *engine::ReadWholeFile(b));
    game::DiceThrowsFile file = game::DiceThrowsFile::Load(a);
    EXPECT_EQ(file.dice, 3);
    EXPECT_EQ(file.throws.size(), 2u);
}

TEST_F(ThrowToolsTest, MisuseIsRefusedWithTheUsage) {
    const std::string file = (dir.path() / "t.json").string();
    // One mistake per line: no options, no --out, a count of zero, dice that are not a number, a
    // negative seed, an unknown option, and --out without its value.
    const std::vector<std::vector<const char*>> cases = {
        {"record-throws"},
        {"record-throws", "--count", "2", "--dice", "3"},
        {"record-throws", "--count", "0", "--dice", "3", "--out", file.c_str()},
        {"record-throws", "--count", "2", "--dice", "x", "--out", file.c_str()},
        {"record-throws", "--count", "2", "--dice", "3", "--out", file.c_str(), "--seed", "-1"},
        {"record-throws", "--count", "2", "--dice", "3", "--out", file.c_str(), "--fast", "1"},
        {"record-throws", "--count", "2", "--dice", "3", "--out"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err.str().find("record-throws --count N --dice D --out FILE"), std::string::npos)
            << err.str();
    }
    // The cases that name an output share this path, so one look after the loop shows that none of
    // them wrote it.
    EXPECT_FALSE(std::filesystem::exists(file));
    // A well-formed command whose folder does not exist fails with 1, apart from the 2 that misuse
    // gives.
    EXPECT_EQ(Run({"record-throws", "--count", "1", "--dice", "2", "--out",
                   (dir.path() / "no" / "such" / "t.json").string().c_str()}),
              1);
}

}  // namespace
