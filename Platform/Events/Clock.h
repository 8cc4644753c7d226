#pragma once
// The one clock that the event loop, its timers, Microseconds, TickCount, the event times and
// the time of day (CFAbsoluteTimeGetCurrent) read. Private to Platform/.

#include <cstdint>
#include <limits>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

// Nanoseconds since system start-up.
using Nanoseconds = std::int64_t;
// Never. Sums of times saturate here, so a time past the clock's range (some 292 years) waits
// for ever instead of wrapping round into the past.
inline constexpr Nanoseconds kNoDeadline = std::numeric_limits<Nanoseconds>::max();

Nanoseconds toNanoseconds(EventTime seconds);
EventTime toSeconds(Nanoseconds time);

// A timeout, fire delay or interval as the loop reads it: kEventDurationForever, every other
// negative duration, NaN and any duration past the clock's range are for ever (kNoDeadline).
Nanoseconds toDuration(EventTime seconds);
// `time` + `duration` (not negative), or kNoDeadline where that is past the clock's range.
Nanoseconds later(Nanoseconds time, Nanoseconds duration);
// The time `seconds` from now on the current clock; kNoDeadline for ever.
Nanoseconds deadlineAfter(EventTime seconds);

class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanoseconds now() const = 0;
    // Returns at the deadline or later; kNoDeadline waits for ever.
    virtual void waitUntil(Nanoseconds deadline) = 0;
    // The time of day as CFAbsoluteTimeGetCurrent reads it while this clock is current.
    virtual CFAbsoluteTime absoluteTime() const = 0;

    // The clock everyone reads: the system's monotonic clock unless a test installed another.
    static Clock& current();
    // Makes `clock` current (null: the system clock again) and returns the one it replaces.
    static Clock* install(Clock* clock);
};

// A clock for tests that stands still until it is waited on or advanced, and then jumps, so
// a wait of 1440 seconds takes no real time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(Nanoseconds start = toNanoseconds(1000.0)) : now_(start) {}

    Nanoseconds now() const override { return now_; }
    // A wait with no deadline can never end: there is no other thread to wake the loop.
    void waitUntil(Nanoseconds deadline) override;
    // Until set, the clock's own seconds after the origin of absolute time (2001-01-01 GMT).
    CFAbsoluteTime absoluteTime() const override { return atStartUp_ + toSeconds(now_); }
    void advance(EventTime seconds) { now_ += toNanoseconds(seconds); }
    void set(Nanoseconds time) { now_ = time; }
    // Makes the time of day `time` now; it moves on with the clock from there.
    void setAbsoluteTime(CFAbsoluteTime time) { atStartUp_ = time - toSeconds(now_); }

private:
    Nanoseconds now_;
    // The absolute time at the clock's 0.
    CFAbsoluteTime atStartUp_ = 0;
};

// Installs a virtual clock for the life of the scope.
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(Nanoseconds start = toNanoseconds(1000.0))
        : clock_(start), previous_(Clock::install(&clock_)) {}
    ~ScopedVirtualClock() { Clock::install(previous_); }
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;

    VirtualClock& clock() { return clock_; }

private:
    VirtualClock clock_;
    Clock* previous_;
};

}  // namespace qvplat
