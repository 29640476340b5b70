// Clock: the local wall clock, the one place the game reads the date and time. Play reads the
// system clock and the system's time zone; tests install a fixed or scripted source
// (ScopedClockSource). Local times are time points on the local wall clock, to the millisecond.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {

using LocalTimePoint = std::chrono::local_time<std::chrono::milliseconds>;

// What the clock reads: the local date and time and the zone's offset from UTC at that moment.
struct ClockReading {
    LocalTimePoint local;
    std::chrono::minutes utcOffset{0};
};

class Clock {
  public:
    static ClockReading Now();
    // Minutes from 0001-01-01 00:00 to the current local date and time, with the fraction.
    static double LocalMinutesSince0001();

    // 0001-01-01 00:00 local, the zero of the minute counts above.
    static LocalTimePoint Epoch0001();
    static double MinutesSince0001(LocalTimePoint time);
    // The inverse; a count that is not finite or lies outside years 1 to 9999 gives Epoch0001().
    static LocalTimePoint FromMinutesSince0001(double minutes);

    // ISO 8601 with milliseconds and the offset, e.g. "2026-03-14T09:26:53.589+01:00".
    static std::string Iso8601(const ClockReading& reading);

    // Replaces the system clock; an empty function restores it.
    using Source = std::function<ClockReading()>;
    static void SetSource(Source source);
};

// Installs a clock source for the lifetime of the object (tests).
class ScopedClockSource {
  public:
    explicit ScopedClockSource(Clock::Source source) { Clock::SetSource(std::move(source)); }
    ~ScopedClockSource() { Clock::SetSource(nullptr); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;
};

}  // namespace engine
