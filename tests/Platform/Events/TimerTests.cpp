#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventLoop.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;

namespace {

using qvtest::PrintTo;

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

// As idle, but ends early once the timer has fired more often than any test here expects, so
// that a timer firing without end fails the test instead of hanging it.
void idleWatching(const TimerLog& log, EventTime seconds) {
    qvplat::EventLoop::main().runUntil([&log] { return log.times.size() > 3; }, seconds);
}

using Times = std::vector<long long>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

// Every negative duration, NaN and any duration past the clock's range mean for ever: such a
// first delay never comes and such an interval never repeats; none wraps round into the past.
struct ForeverCase {
    const char* label;
    EventTimerInterval delay;
    EventTimerInterval interval;
    Times times;  // in the first ten seconds
};

class EventLoopTimerForever : public EventsTest, public testing::WithParamInterface<ForeverCase> {};

TEST_P(EventLoopTimerForever, FiresOnlyWithinTheClocksReach) {
    TimerLog log(GetParam().delay, GetParam().interval);
    idleWatching(log, 10.0);
    EXPECT_EQ(log.times, GetParam().times);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, EventLoopTimerForever,
    testing::Values(ForeverCase{"interval of 1e10 s", 1.0, 1e10, {1000}},
                    ForeverCase{"infinite interval", 1.0, kInfinity, {1000}},
                    ForeverCase{"NaN interval", 1.0, kNaN, {1000}},
                    ForeverCase{"interval of forever", 1.0, kEventDurationForever, {1000}},
                    ForeverCase{"first delay of 1e10 s", 1e10, 1.0, {}},
                    ForeverCase{"first delay of 1e300 s", 1e300, 1.0, {}},
                    ForeverCase{"infinite first delay", kInfinity, 1.0, {}},
                    ForeverCase{"NaN first delay", kNaN, 1.0, {}},
                    ForeverCase{"negative first delay", -0.5, 1.0, {}}));

TEST_F(EventLoopTimer, NextFireTimeBeyondTheClockStopsTheTimer) {
    for (EventTimerInterval nextFire : {1e300, kNaN}) {
        SCOPED_TRACE(nextFire);
        TimerLog log(1.0, 1.0);
        ASSERT_EQ(SetEventLoopTimerNextFireTime(log.timer, nextFire), noErr);
        idleWatching(log, 5.0);
        EXPECT_TRUE(log.times.empty());
    }
}

TEST_F(EventLoopTimer, BeatsComeUpToTheEndOfTheClockAndNoFurther) {
    clock().set(qvplat::toNanoseconds(6e9));
    TimerLog inReach(0, 3e9);  // the second beat at 9e9 s, within the clock's 9.22e9 s
    TimerLog pastTheEnd(0, 4e9);
    idleWatching(pastTheEnd, 3.1e9);
    EXPECT_EQ(inReach.times, (Times{0, 3000000000000}));
    EXPECT_EQ(pastTheEnd.times, (Times{0}));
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
