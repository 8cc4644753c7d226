#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventLoop.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::EventsTest;
using eventtest::Sequence;

namespace {

using EventLoop = EventsTest;

// Installs a timer for the life of the scope.
class ScopedTimer {
public:
    ScopedTimer(EventTimerInterval delay, EventTimerInterval interval, EventLoopTimerUPP proc,
                void* userData) {
        EXPECT_EQ(
            InstallEventLoopTimer(GetMainEventLoop(), delay, interval, proc, userData, &timer_),
            noErr);
    }
    ~ScopedTimer() { RemoveEventLoopTimer(timer_); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

private:
    EventLoopTimerRef timer_ = nullptr;
};

void postCommand(UInt32 commandID) {
    EventRef event = eventtest::createCommandEvent(commandID);
    PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard);
    ReleaseEvent(event);
}

void postTick(EventLoopTimerRef, void*) { postCommand('tick'); }

TEST_F(EventLoop, NoWaitOnAnEmptyQueueTimesOutAtOnce) {
    EventTime start = now();
    EventRef event = reinterpret_cast<EventRef>(0x5E17);
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &event),
              eventLoopTimedOutErr);
    EXPECT_EQ(now(), start);
    EXPECT_EQ(event, reinterpret_cast<EventRef>(0x5E17)) << "no event is written on a time-out";
}

TEST_F(EventLoop, LongWaitEndsAtItsTimeoutOnTheVirtualClock) {
    EventTime start = now();
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 1440.0, kEventRemoveFromQueue, &event),
              eventLoopTimedOutErr);
    EXPECT_DOUBLE_EQ(now() - start, 1440.0);
}

TEST_F(EventLoop, EventPostedByATimerEndsTheWaitAtTheTimersTime) {
    ScopedTimer timer(2.5, 0, NewEventLoopTimerUPP(postTick), nullptr);
    EventTime start = now();
    EventRef event = nullptr;
    ASSERT_EQ(ReceiveNextEvent(0, nullptr, 60.0, kEventRemoveFromQueue, &event), noErr);
    EXPECT_EQ(eventtest::commandOf(event), static_cast<UInt32>('tick'));
    EXPECT_DOUBLE_EQ(now() - start, 2.5);
    ReleaseEvent(event);
}

TEST_F(EventLoop, TimeoutBeyondTheClockWaitsForTheNextEvent) {
    for (EventTimeout timeout : {1e10, 1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), -5.0}) {
        SCOPED_TRACE(timeout);
        ScopedTimer timer(100.0, 0, NewEventLoopTimerUPP(postTick), nullptr);
        EventTime start = now();
        EventRef event = nullptr;
        ASSERT_EQ(ReceiveNextEvent(0, nullptr, timeout, kEventRemoveFromQueue, &event), noErr);
        EXPECT_DOUBLE_EQ(now() - start, 100.0);
        ReleaseEvent(event);
    }
}

TEST_F(EventLoop, TimerWithAHugeIntervalLeavesTheLoopWaitingForEvents) {
    // Quits the loop should the timer fire without end, so the test fails instead of hanging.
    auto count = [](EventLoopTimerRef, void* userData) {
        if (++*static_cast<int*>(userData) > 3) QuitEventLoop(GetMainEventLoop());
    };
    int fired = 0;
    ScopedTimer huge(0.5, 1e10, NewEventLoopTimerUPP(count), &fired);
    ScopedTimer poster(3.0, 0, NewEventLoopTimerUPP(postTick), nullptr);
    EventTime start = now();
    EventRef event = nullptr;
    ASSERT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationForever, kEventRemoveFromQueue, &event),
              noErr);
    EXPECT_EQ(eventtest::commandOf(event), static_cast<UInt32>('tick'));
    EXPECT_DOUBLE_EQ(now() - start, 3.0);
    EXPECT_EQ(fired, 1);
    ReleaseEvent(event);
}

TEST_F(EventLoop, QuitEndsTheNextReceiveOnceWithQuitStatus) {
    EventRef event = nullptr;
    ASSERT_EQ(QuitEventLoop(GetCurrentEventLoop()), noErr);
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 10.0, kEventRemoveFromQueue, &event), eventLoopQuitErr);
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &event),
              eventLoopTimedOutErr)
        << "a quit is used up by the receive it ended";
    EXPECT_EQ(QuitEventLoop(nullptr), paramErr);
    EXPECT_EQ(GetCurrentEventLoop(), GetMainEventLoop());
}

TEST_F(EventLoop, QuitFromATimerEndsAWaitWithoutTimeout) {
    auto quit = [](EventLoopTimerRef, void*) { QuitEventLoop(GetMainEventLoop()); };
    ScopedTimer timer(5.0, 0, NewEventLoopTimerUPP(quit), nullptr);
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationForever, kEventRemoveFromQueue, &event),
              eventLoopQuitErr);
}

TEST_F(EventLoop, VirtualClockRefusesToWaitForEverWithNothingScheduled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EventRef event = nullptr;
    EXPECT_DEATH(ReceiveNextEvent(0, nullptr, kEventDurationForever, kEventRemoveFromQueue, &event),
                 "waits for ever");
}

TEST_F(EventLoop, PullingNeedsSomewhereToPutTheEvent) {
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, nullptr),
              paramErr);
}

TEST_F(EventLoop, ApplicationLoopDispatchesUntilTheQuitCommand) {
    EventRecorder seen;
    seen.install(GetApplicationEventTarget(), "application");
    postCommand('frst');
    postCommand(kHICommandQuit);
    postCommand('late');
    RunApplicationEventLoop();
    EXPECT_EQ(seen.sequence(), (Sequence{"application", "application"}))
        << "the quit command's standard handler ends the loop before 'late'";
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 1u);
    FlushEventQueue(GetMainEventQueue());
}

TEST_F(EventLoop, QuitApplicationFromATimerEndsTheApplicationLoop) {
    auto quit = [](EventLoopTimerRef, void*) { QuitApplicationEventLoop(); };
    ScopedTimer timer(30.0, 0, NewEventLoopTimerUPP(quit), nullptr);
    EventTime start = now();
    RunApplicationEventLoop();
    EXPECT_DOUBLE_EQ(now() - start, 30.0);
}

TEST_F(EventLoop, QuitCommandOutsideTheApplicationLoopIsNotHandled) {
    HICommand quit = eventtest::makeCommand(kHICommandQuit);
    EXPECT_EQ(ProcessHICommand(&quit), eventNotHandledErr);
}

// Stands in for the window server: input "arrives" at a set time during a wait.
class ScriptedInput final : public qvplat::InputSource {
public:
    explicit ScriptedInput(EventTime arrival) : arrival_(qvplat::toNanoseconds(arrival)) {}

    void waitForInput(qvplat::Nanoseconds deadline) override {
        deadlines.push_back(deadline);
        qvplat::Clock& clock = qvplat::Clock::current();
        if (!delivered_ && arrival_ <= deadline) {
            clock.waitUntil(arrival_);
            postCommand('inpt');
            delivered_ = true;
            return;
        }
        clock.waitUntil(deadline);
    }

    std::vector<qvplat::Nanoseconds> deadlines;

private:
    qvplat::Nanoseconds arrival_;
    bool delivered_ = false;
};

TEST_F(EventLoop, InputSourceWaitsForTheLoopAndItsEventsAreReceived) {
    ScriptedInput input(now() + 4.0);
    qvplat::InputSource* previous = qvplat::EventLoop::main().setInputSource(&input);
    EventRef event = nullptr;
    OSStatus status = ReceiveNextEvent(0, nullptr, 10.0, kEventRemoveFromQueue, &event);
    qvplat::EventLoop::main().setInputSource(previous);
    ASSERT_EQ(status, noErr);
    EXPECT_EQ(eventtest::commandOf(event), static_cast<UInt32>('inpt'));
    ASSERT_EQ(input.deadlines.size(), 1u);
    EXPECT_EQ(input.deadlines[0], qvplat::toNanoseconds(now() + 6.0))
        << "the source was told the loop's own deadline";
    ReleaseEvent(event);
}

TEST_F(EventLoop, RunUntilStopsWhenTheConditionHoldsOrTheLimitPasses) {
    int ticks = 0;
    auto count = [](EventLoopTimerRef, void* userData) { ++*static_cast<int*>(userData); };
    ScopedTimer timer(1.0, 1.0, NewEventLoopTimerUPP(count), &ticks);
    EventTime start = now();
    EXPECT_TRUE(qvplat::EventLoop::main().runUntil([&] { return ticks == 3; }, 60.0));
    EXPECT_DOUBLE_EQ(now() - start, 3.0) << "the loop returns as soon as the condition holds";
    EXPECT_FALSE(qvplat::EventLoop::main().runUntil([&] { return ticks == 0; }, 2.5));
    EXPECT_EQ(ticks, 5);
}

}  // namespace
