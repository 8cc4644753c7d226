#include "Platform/Events/Timers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qvplat {
namespace {

std::uintptr_t idOf(EventLoopTimerRef timer) { return reinterpret_cast<std::uintptr_t>(timer); }

EventLoopTimerRef refOf(std::uintptr_t id) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an id, never dereferenced
    return reinterpret_cast<EventLoopTimerRef>(id);
}

}  // namespace

Timers& Timers::the() {
    static auto* timers = new Timers;
    return *timers;
}

EventLoopTimerRef Timers::install(EventTimerInterval fireDelay, EventTimerInterval interval,
                                  EventLoopTimerUPP proc, void* userData) {
    Nanoseconds every = toDuration(interval);
    auto timer = std::make_unique<Timer>(Timer{
        .proc = proc,
        .userData = userData,
        .interval = every > 0 ? every : kNoDeadline,
        .fireAt = deadlineAfter(fireDelay),
    });
    timers_.emplace(++lastID_, std::move(timer));
    return refOf(lastID_);
}

Timers::Timer* Timers::find(EventLoopTimerRef timer) {
    auto found = timers_.find(idOf(timer));
    return found == timers_.end() ? nullptr : found->second.get();
}

bool Timers::setNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire) {
    Timer* found = find(timer);
    if (!found) return false;
    found->fireAt = deadlineAfter(nextFire);
    return true;
}

bool Timers::remove(EventLoopTimerRef timer) { return timers_.erase(idOf(timer)) > 0; }

void Timers::fireDue(Nanoseconds now) {
    std::vector<std::pair<Nanoseconds, std::uintptr_t>> due;
    for (const auto& [id, timer] : timers_) {
        if (timer->fireAt <= now && !timer->firing) due.emplace_back(timer->fireAt, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) fire(entry.second, now);
}

void Timers::fire(std::uintptr_t id, Nanoseconds now) {
    // Earlier procs may have removed or rescheduled this timer.
    Timer* timer = find(refOf(id));
    if (!timer || timer->firing || timer->fireAt > now) return;
    // Scheduled before the call, so the proc may set its own next fire time. The next beat
    // after now, skipping those missed; for a timer that fires once, never.
    Nanoseconds sinceLastBeat = (now - timer->fireAt) % timer->interval;
    timer->fireAt = later(now - sinceLastBeat, timer->interval);
    // A proc that runs a nested loop does not see its own timer fire inside it.
    timer->firing = true;
    timer->proc(refOf(id), timer->userData);
    if ((timer = find(refOf(id)))) timer->firing = false;
}

Nanoseconds Timers::nextFireTime() const {
    Nanoseconds next = kNoDeadline;
    for (const auto& entry : timers_) {
        if (!entry.second->firing) next = std::min(next, entry.second->fireAt);
    }
    return next;
}

}  // namespace qvplat

using qvplat::Timers;

EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc) { return proc; }

void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay,
                               EventTimerInterval interval, EventLoopTimerUPP proc, void* userData,
                               EventLoopTimerRef* outTimer) {
    if (!loop || !proc || !outTimer) return paramErr;
    *outTimer = Timers::the().install(fireDelay, interval, proc, userData);
    return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire) {
    return Timers::the().setNextFireTime(timer, nextFire) ? noErr : paramErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer) {
    return Timers::the().remove(timer) ? noErr : paramErr;
}
