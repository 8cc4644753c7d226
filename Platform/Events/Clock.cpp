#include "Platform/Events/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Platform/CoreFoundation/CurrentTime.h"

namespace qvplat {
namespace {

class SystemClock final : public Clock {
public:
    Nanoseconds now() const override {
        // steady_clock is CLOCK_MONOTONIC on Linux, which counts from system start-up.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void waitUntil(Nanoseconds deadline) override {
        if (deadline == kNoDeadline) {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
        }
        Nanoseconds left = deadline - now();
        if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    }
    CFAbsoluteTime absoluteTime() const override { return systemCurrentTime(); }
};

CFAbsoluteTime currentClockTime() { return Clock::current().absoluteTime(); }

SystemClock gSystemClock;
Clock* gCurrent = &gSystemClock;

}  // namespace

Nanoseconds toNanoseconds(EventTime seconds) {
    if (!(std::fabs(seconds) < 9.2e9)) return seconds < 0 ? -kNoDeadline : kNoDeadline;
    return static_cast<Nanoseconds>(std::llround(seconds * 1e9));
}

EventTime toSeconds(Nanoseconds time) { return static_cast<EventTime>(time) / 1e9; }

Nanoseconds toDuration(EventTime seconds) {
    // 2^63 ns is the first count past the clock's range; NaN fails both comparisons.
    if (!(seconds >= 0 && seconds * 1e9 < 0x1p63)) return kNoDeadline;
    return static_cast<Nanoseconds>(std::llround(seconds * 1e9));
}

Nanoseconds later(Nanoseconds time, Nanoseconds duration) {
    // For ever stays for ever even from a time before start-up.
    if (duration == kNoDeadline || time > kNoDeadline - duration) return kNoDeadline;
    return time + duration;
}

Nanoseconds deadlineAfter(EventTime seconds) {
    return later(Clock::current().now(), toDuration(seconds));
}

Clock& Clock::current() { return *gCurrent; }

Clock* Clock::install(Clock* clock) {
    Clock* previous = gCurrent == &gSystemClock ? nullptr : gCurrent;
    gCurrent = clock ? clock : &gSystemClock;
    setCurrentTimeSource(currentClockTime);
    return previous;
}

void VirtualClock::waitUntil(Nanoseconds deadline) {
    if (deadline == kNoDeadline) {
        std::fputs("VirtualClock: the event loop waits for ever with nothing scheduled\n", stderr);
        std::abort();
    }
    if (deadline > now_) now_ = deadline;
}

}  // namespace qvplat

using qvplat::Clock;

void Microseconds(UnsignedWide* microseconds) {
    if (!microseconds) return;
    auto count = static_cast<std::uint64_t>(Clock::current().now() / 1000);
    microseconds->lo = static_cast<UInt32>(count);
    microseconds->hi = static_cast<UInt32>(count >> 32);
}

UInt32 TickCount() {
    // Through microseconds, so the product stays far from overflow.
    return static_cast<UInt32>(Clock::current().now() / 1000 * 60 / 1000000);
}

EventTime GetCurrentEventTime() { return qvplat::toSeconds(Clock::current().now()); }
