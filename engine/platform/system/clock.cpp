/*
 * Reads the local time, from the current world's source if one is set and otherwise from the
 * system, and converts it to and from minute counts and ISO 8601 text. Now is where the source is
 * chosen, and LocalMinutesSince0001 goes through it, so a scripted source governs both. The other
 * conversions depend only on their arguments.
 */
#include "engine/platform/system/clock.h"

#include <time.h>

#include <cmath>
#include <ctime>

#include "engine/platform/records/decimal_text.h"
#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A setting: a new world reads the clock the world around it reads.
struct ClockSetting {
    static constexpr bool kInherited = true;
    Clock::Source source;
};

Clock::Source& ScriptedClock() {
    return World::Current().Get<ClockSetting>().source;
}

ClockReading SystemNow() {
    using namespace std::chrono;
    // clock_gettime, not system_clock::now(): the library's clock reports a failure through
    // system_error, whose message formatting the web page would carry.
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The division cuts down to whole milliseconds: 589793000 ns gives 589.
    const sys_time<milliseconds> now{seconds(ts.tv_sec) + milliseconds(ts.tv_nsec / 1000000)};
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    minutes offset = duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
    // Local time is UTC plus the offset: 08:26 UTC at +60 minutes reads 09:26.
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
    // A floating-point duration keeps the fraction: 00:01:30 on the first day gives 1.5.
    return std::chrono::duration<double, std::ratio<60>>(time - Epoch0001()).count();
}

LocalTimePoint Clock::FromMinutesSince0001(double minutes) {
    using namespace std::chrono;
    // 9999-12-31 23:59 is the last minute a save file can sensibly name.
    static const double kLast =
        duration<double, std::ratio<60>>(local_days{year{9999} / December / 31} + hours(24) -
                                         Epoch0001())
            .count();
    // Checked before llround, whose result is unspecified for NaN or for values too large for its
    // type.
    if (!std::isfinite(minutes) || minutes < 0.0 || minutes > kLast) return Epoch0001();
    auto ms = milliseconds(std::llround(minutes * 60000.0));
    return Epoch0001() + ms;
}

std::string Clock::Iso8601(const ClockReading& reading) {
    using namespace std::chrono;
    // floor rounds down before 1970 too, so the time of day is never negative: 1 ms before the
    // epoch gives the previous day and 23:59:59.999.
    auto day = floor<days>(reading.local);
    year_month_day date{day};
    hh_mm_ss<milliseconds> time{reading.local - day};
    long offset = reading.utcOffset.count();
    char sign = offset < 0 ? '-' : '+';
    // The sign is written separately, so hours and minutes are taken from the absolute value: -210
    // gives "-03:30".
    offset = std::labs(offset);
    return PaddedDecimal(static_cast<int>(date.year()), 4) + "-" +
           PaddedDecimal(static_cast<unsigned>(date.month()), 2) + "-" +
           PaddedDecimal(static_cast<unsigned>(date.day()), 2) + "T" +
           PaddedDecimal(time.hours().count(), 2) + ":" + PaddedDecimal(time.minutes().count(), 2) +
           ":" + PaddedDecimal(time.seconds().count(), 2) + "." +
           PaddedDecimal(time.subseconds().count(), 3) + sign + PaddedDecimal(offset / 60, 2) +
           ":" + PaddedDecimal(offset % 60, 2);
}

void Clock::SetSource(Source source) {
    ScriptedClock() = std::move(source);
}

}  // namespace engine
