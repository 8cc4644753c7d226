#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventLoop.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;

namespace {

// Records the times (milliseconds since the log was made) at which its timer fired, and runs an
// optional action in the timer's proc.
class TimerLog {
public:
    explicit TimerLog(EventTimerInterval delay, EventTimerInterval interval,
                      std::function<void(TimerLog&)> action = {})
        : start_(GetCurrentEventTime()), action_(std::move(action)) {
        EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), delay, interval,
                                        NewEventLoopTimerUPP(&TimerLog::fired), this, &timer),
                  noErr);
    }
    ~TimerLog() { RemoveEventLoopTimer(timer); }
    TimerLog(const TimerLog&) = delete;
    TimerLog& operator=(const TimerLog&) = delete;

    EventLoopTimerRef timer = nullptr;
    std::vector<long long> times;

private:
    static void fired(EventLoopTimerRef, void* userData) {
        auto* log = static_cast<TimerLog*>(userData);
        log->times.push_back(std::llround((GetCurrentEventTime() - log->start_) * 1000));
        if (log->action_) log->action_(*log);
    }

    EventTime start_;
    std::function<void(TimerLog&)> action_;
};

// Lets the loop run for `seconds` of virtual time.
void idle(EventTime seconds) {
    qvplat::EventLoop::main().runUntil([] { return false; }, seconds);
}

using Times = std::vector<long long>;

using EventLoopTimer = EventsTest;

TEST_F(EventLoopTimer, RepeatingTimerFiresAfterItsDelayThenEveryInterval) {
    TimerLog log(1.0, 0.5);
    idle(2.2);
    EXPECT_EQ(log.times, (Times{1000, 1500, 2000}));
}

TEST_F(EventLoopTimer, ZeroIntervalFiresOnce) {
    TimerLog log(0.25, 0);
    idle(10.0);
    EXPECT_EQ(log.times, (Times{250}));
}

TEST_F(EventLoopTimer, NextFireTimeReschedulesEvenFromTheTimersOwnProc) {
    // As a caret timer does: each firing asks for the next one sooner than its interval.
    TimerLog log(0, 1.0, [](TimerLog& self) {
        if (self.times.size() < 3) SetEventLoopTimerNextFireTime(self.timer, 0.25);
    });
    idle(2.0);
    EXPECT_EQ(log.times, (Times{0, 250, 500, 1500}));
}

TEST_F(EventLoopTimer, ForeverAsNextFireTimeStopsTheTimerUntilSetAgain) {
    TimerLog log(1.0, 1.0);
    ASSERT_EQ(SetEventLoopTimerNextFireTime(log.timer, kEventDurationForever), noErr);
    idle(5.0);
    EXPECT_TRUE(log.times.empty());
    SetEventLoopTimerNextFireTime(log.timer, 0.5);
    idle(1.0);
    EXPECT_EQ(log.times, (Times{5500}));
}

TEST_F(EventLoopTimer, TimerRemovedInItsOwnProcNeverFiresAgain) {
    TimerLog log(1.0, 1.0,
                 [](TimerLog& self) { EXPECT_EQ(RemoveEventLoopTimer(self.timer), noErr); });
    idle(5.0);
    EXPECT_EQ(log.times, (Times{1000}));
    EXPECT_EQ(RemoveEventLoopTimer(log.timer), paramErr);
    EXPECT_EQ(SetEventLoopTimerNextFireTime(log.timer, 1.0), paramErr);
}

TEST_F(EventLoopTimer, TimerThatFellBehindFiresOnceAndKeepsItsBeat) {
    TimerLog log(1.0, 1.0);
    clock().advance(10.2);  // as if a long computation had blocked the loop
    idle(1.0);
    EXPECT_EQ(log.times, (Times{10200, 11000}));
}

TEST_F(EventLoopTimer, TimersFireInsideANestedWaitButNotInsideTheirOwnProc) {
    TimerLog other(0.5, 0.5);
    int nested = 0;
    // A proc that waits in a nested loop, as an alert shown from a timer does.
    TimerLog outer(1.0, 0.1, [&](TimerLog&) {
        if (nested++ == 0) idle(1.0);
    });
    idle(1.05);
    EXPECT_EQ(outer.times.size(), 1u) << "the outer timer must not fire inside its own proc";
    EXPECT_EQ(other.times, (Times{500, 1000, 1500, 2000}));
}

TEST_F(EventLoopTimer, InstallRefusesMissingArguments) {
    EventLoopTimerRef timer = nullptr;
    auto proc = NewEventLoopTimerUPP([](EventLoopTimerRef, void*) {});
    EXPECT_EQ(InstallEventLoopTimer(nullptr, 1, 0, proc, nullptr, &timer), paramErr);
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 1, 0, nullptr, nullptr, &timer), paramErr);
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 1, 0, proc, nullptr, nullptr), paramErr);
    EXPECT_EQ(timer, nullptr);
}

}  // namespace
