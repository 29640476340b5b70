/*
 * Reads the local wall clock and converts local times to and from minute counts and ISO 8601 text.
 * Each reading comes from Now, which asks the current world's scripted source if one is set and
 * the system otherwise. The conversions work on the values passed in, so they give the same result
 * under either source.
 */
#include "engine/platform/system/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A setting: a new world reads the clock the world around it reads.
struct ClockSetting {
    // The copy is made when the new world first uses this slot, so a later SetSource in the outer
    // world does not reach it.
    static constexpr bool kInherited = true;
    Clock::Source source;
};

Clock::Source& ScriptedClock() {
    return World::Current().Get<ClockSetting>().source;
}

ClockReading SystemNow() {
    using namespace std::chrono;
    auto now = time_point_cast<milliseconds>(system_clock::now());
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at this instant, summer time included. Adding it to the UTC
    // count gives local time: 12:00 UTC with +60 minutes reads 13:00.
    minutes offset = duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
    return {LocalTimePoint(now.time_since_epoch() + offset), offset};
}

}  // namespace

ClockReading Clock::Now() {
    return ScriptedClock() ? ScriptedClock()() : SystemNow();
}

double Clock::LocalMinutesSince0001() {
    return MinutesSince0001(Now().local);
}

LocalTimePoint Clock::Epoch0001() {
    using namespace std::chrono;
    return LocalTimePoint(local_days{year{1} / January / 1});
}

double Clock::MinutesSince0001(LocalTimePoint time) {
    return std::chrono::duration<double, std::ratio<60>>(time - Epoch0001()).count();
}

LocalTimePoint Clock::FromMinutesSince0001(double minutes) {
    using namespace std::chrono;
    // 9999-12-31 23:59 is the last minute a save file can sensibly name.
    static const double kLast =
        duration<double, std::ratio<60>>(local_days{year{9999} / December / 31} + hours(24) -
                                         Epoch0001())
            .count();
    // This test must come before llround, whose result is unspecified for NaN or values out of
    // range. In range, 1.5 minutes become 90000 ms, or 00:01:30 on the first day.
    if (!std::isfinite(minutes) || minutes < 0.0 || minutes > kLast) return Epoch0001();
    auto ms = milliseconds(std::llround(minutes * 60000.0));
    return Epoch0001() + ms;
}

std::string Clock::Iso8601(const ClockReading& reading) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so times before 1970 keep a positive time of day: one hour
    // before 1970 gives 1969-12-31 and 23:00.
    auto day = floor<days>(reading.local);
    year_month_day date{day};
    hh_mm_ss<milliseconds> time{reading.local - day};
    long offset = reading.utcOffset.count();
    // The sign is taken first because the hours alone can lose it: -30 minutes must print
    // "-00:30", and -210 gives "-03:30".
    char sign = offset < 0 ? '-' : '+';
    offset = std::labs(offset);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ld%c%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()),
                  static_cast<long>(time.subseconds().count()), sign, offset / 60, offset % 60);
    return text;
}

void Clock::SetSource(Source source) {
    ScriptedClock() = std::move(source);
}

}  // namespace engine
