/*
 * Checks the text the log writes, on stderr by default and into a capture while one is alive, with
 * captures nesting like a stack.
 */
#include "engine/platform/system/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::ScopedLogCapture;
using Lines = std::vector<std::string>;

TEST(LogTest, LinesGoToStderrWithTheirLevelPrefix) {
    testing::internal::CaptureStderr();
    Log::Info("tower built");
    Log::Error("missing screen template WinScreen (3)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "I tower built\nE missing screen template WinScreen (3)\n");
}

TEST(LogTest, CapturesNestAndRestoreWhatWasThereBefore) {
    ScopedLogCapture outer;
    Log::Info("one");
    {
        // Takes over from outer until the block ends, so "two" lands here alone and outer later
        // holds just the lines "one" and "three 0.5".
        ScopedLogCapture inner;
        Log::Error("two");
        Log::Info(std::string(300, 'x'));
        EXPECT_EQ(inner.lines(), (Lines{"E two", "I " + std::string(300, 'x')}));
    }
    Log::Info("three 0.5");
    EXPECT_EQ(outer.lines(), (Lines{"I one", "I three 0.5"}));
    EXPECT_TRUE(outer.Contains("three"));
    EXPECT_FALSE(outer.Contains("two"));
}

}  // namespace
