#pragma once
// The event loop's timers, fired by the loop whenever it runs (in nested loops too) on the
// one clock. Private to Platform/.

#include <cstdint>
#include <map>
#include <memory>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"

namespace qvplat {

class Timers {
public:
    static Timers& the();

    EventLoopTimerRef install(EventTimerInterval fireDelay, EventTimerInterval interval,
                              EventLoopTimerUPP proc, void* userData);
    // False for a timer that was removed or never installed.
    bool setNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire);
    bool remove(EventLoopTimerRef timer);

    // Fires each timer that is due at `now` once, earliest first. A repeating timer that fell
    // behind skips the firings it missed instead of catching up.
    void fireDue(Nanoseconds now);
    // The earliest time a timer is due, or kNoDeadline.
    Nanoseconds nextFireTime() const;
    std::size_t count() const { return timers_.size(); }

private:
    struct Timer {
        EventLoopTimerProcPtr proc;
        void* userData;
        Nanoseconds interval;  // kNoDeadline for a timer that fires once
        Nanoseconds fireAt;    // kNoDeadline while not scheduled
        bool firing = false;
    };

    Timers() = default;
    Timer* find(EventLoopTimerRef timer);
    void fire(std::uintptr_t id, Nanoseconds now);

    std::map<std::uintptr_t, std::unique_ptr<Timer>> timers_;  // by id, never reused
    std::uintptr_t lastID_ = 0;
};

}  // namespace qvplat
