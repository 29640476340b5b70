// The level of the day against the built-in player: a run of days, each day's level won within
// a few tries; the tool's dates and the game's day numbers agree; bad options are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "app/tools/daily_tools.h"
#include "engine/platform/system/clock.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/daily_level.h"

namespace {

TEST(DailyTools, TheBuiltInPlayerWinsEachDaysLevel) {
    testenv::CoreEnvironment env;
    std::ostringstream out, err;
    // Plays 2027-01-04 to 2027-01-07 with 6 tries allowed for a day. The summary line is checked
    // as well, since the status alone doesn't tell how many days were played.
    const int status = app::RunDailyCommand(
        {"--date", "2027-01-04", "--days", "4", "--tries", "6", "--assets", DICETOWER_ASSETS_DIR},
        out, err);
    EXPECT_EQ(status, 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("daily: 4 of 4 days won"), std::string::npos) << out.str();
    // Drops the shared configuration so that what was loaded here doesn't reach later tests.
    game::Configuration::ResetInstancesForTests();
}

TEST(DailyTools, TheToolsDatesAreTheGamesDays) {
    int day = 0;
    ASSERT_TRUE(app::ParseDayNumber("2027-01-04", day));
    // Holds the clock at 23:59, the day's last minute, so a time of day leaking into the number
    // would show. It must stay in scope until LocalDayNumber() is read.
    engine::ScopedClockSource clock([] {
        using namespace std::chrono;
        return engine::ClockReading{
            engine::LocalTimePoint(local_days{year{2027} / January / 4} + hours(23) + minutes(59)),
            minutes(0)};
    });
    EXPECT_EQ(game::LocalDayNumber(), day);
    int first = 0;
    // Pins the origin of the count: 1 January of year 1 is day 0.
    ASSERT_TRUE(app::ParseDayNumber("0001-01-01", first));
    EXPECT_EQ(first, 0);
    for (const char* bad : {"2027-02-30", "2027-13-01", "27-01-04", "2027/01/04", "", "2027-01-4x"})
        EXPECT_FALSE(app::ParseDayNumber(bad, day)) << bad;
}

TEST(DailyTools, BadOptionsAreRefused) {
    // Only the first list spells out its type, which settles the element type for the others.
    for (std::vector<std::string_view> args :
         {std::vector<std::string_view>{"--days", "0"}, {"--date", "yesterday"}, {"--tries"},
          {"--colour", "red"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunDailyCommand(args, out, err), 2) << args[0];
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
}

}  // namespace
