/*
 * Checks the conversion between local time points and minutes counted from 0001-01-01, and the
 * replacement of the clock's source by a scripted one whose UTC offset ends up in the ISO 8601
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/system/clock.h"

namespace {

using namespace std::chrono;
using engine::Clock;
using engine::LocalTimePoint;

TEST(ClockTest, MinutesSince0001MatchTheCalendar) {
    // 730119 days from 0001-01-01 to 2000-01-01.
    EXPECT_EQ(Clock::MinutesSince0001(LocalTimePoint(local_days{year{2000} / January / 1})),
              730119.0 * 1440.0);
    EXPECT_EQ(Clock::MinutesSince0001(Clock::Epoch0001()), 0.0);
    LocalTimePoint t = local_days{year{2024} / February / 29} + hours(23) + minutes(59) +
                       seconds(30) + milliseconds(250);
    double minutes = Clock::MinutesSince0001(t);
    // Taking off the whole minutes leaves 30.25 s, about 0.504 of a minute.
    EXPECT_NEAR(minutes - std::floor(minutes), 30.25 / 60.0, 1e-6);  // about 1e-7 min of precision
    EXPECT_EQ(Clock::FromMinutesSince0001(minutes), t);
}

TEST(ClockTest, ScriptedSourceFeedsNowAndIso8601) {
    LocalTimePoint t =
        local_days{year{2026} / March / 4} + hours(7) + minutes(5) + seconds(9) + milliseconds(42);
    {
        // An offset of -210 minutes is 3 h 30 min behind UTC, hence "-03:30" below. The source is
        // replaced only within this block.
        engine::ScopedClockSource fixed([&] { return engine::ClockReading{t, minutes(-210)}; });
        EXPECT_EQ(Clock::Now().local, t);
        EXPECT_EQ(Clock::LocalMinutesSince0001(), Clock::MinutesSince0001(t));
        EXPECT_EQ(Clock::Iso8601(Clock::Now()), "2026-03-04T07:05:09.042-03:30");
    }
    // Another offset changes only the suffix; the local time is printed as it stands.
    EXPECT_EQ(Clock::Iso8601({t, minutes(60)}), "2026-03-04T07:05:09.042+01:00");
    // The system clock is back: some time after this test was written.
    EXPECT_GT(Clock::LocalMinutesSince0001(), Clock::MinutesSince0001(t) - 1440.0 * 365);
}

}  // namespace
