#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;

namespace {

using Clock = EventsTest;

std::uint64_t microseconds() {
    UnsignedWide wide{.lo = 0xDEAD, .hi = 0xBEEF};
    Microseconds(&wide);
    return (std::uint64_t{wide.hi} << 32) | wide.lo;
}

TEST_F(Clock, EveryReadingComesFromTheOneClock) {
    clock().set(qvplat::toNanoseconds(90.5));
    EXPECT_EQ(GetCurrentEventTime(), 90.5);
    EXPECT_EQ(microseconds(), 90500000u);
    EXPECT_EQ(TickCount(), 5430u) << "ticks are sixtieths of a second";
    clock().advance(1.0);
    EXPECT_EQ(TickCount(), 5490u);
}

TEST_F(Clock, MicrosecondsCarryIntoTheHighHalf) {
    clock().set(0xFFFFFFFFll * 1000);  // one microsecond before the low half wraps
    UnsignedWide before{};
    Microseconds(&before);
    clock().advance(2 * kEventDurationMicrosecond);
    UnsignedWide after{};
    Microseconds(&after);
    EXPECT_EQ(before.hi, 0u);
    EXPECT_EQ(before.lo, 0xFFFFFFFFu);
    EXPECT_EQ(after.hi, 1u);
    EXPECT_EQ(after.lo, 1u);
}

TEST_F(Clock, TimeOfDayMovesWithTheVirtualClock) {
    constexpr CFAbsoluteTime kNoon = 821707200;  // 2027-01-15 12:00:00 GMT
    clock().setAbsoluteTime(kNoon);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), kNoon);
    clock().advance(2.5);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), kNoon + 2.5);
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 10, kEventRemoveFromQueue, &event),
              eventLoopTimedOutErr);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), kNoon + 12.5) << "the loop's wait moved it on";
}

TEST(SystemClock, TimeOfDayIsTheCalendarClockOnceNoVirtualClockIsInstalled) {
    { qvplat::ScopedVirtualClock virtualClock; }
    const double calendar = static_cast<double>(std::time(nullptr)) - 978307200.0;
    EXPECT_NEAR(CFAbsoluteTimeGetCurrent(), calendar, 2.0);
}

TEST(SystemClock, WaitingReallyTakesTheTime) {
    EventTime start = GetCurrentEventTime();
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 0.02, kEventRemoveFromQueue, &event),
              eventLoopTimedOutErr);
    EXPECT_GE(GetCurrentEventTime() - start, 0.02);
    EXPECT_GT(start, 0.0) << "the clock counts from system start-up";
}

}  // namespace
