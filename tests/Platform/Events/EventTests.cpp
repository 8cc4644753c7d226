#include <gtest/gtest.h>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Events/CarbonEvents.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;

namespace {

using EventObject = EventsTest;

TEST_F(EventObject, CreateEventKeepsClassKindTimeAndAttributes) {
    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassWindow, kEventWindowClose, 12.5,
                          kEventAttributeUserEvent, &event),
              noErr);
    EXPECT_EQ(GetEventClass(event), static_cast<OSType>('wind'));
    EXPECT_EQ(GetEventKind(event), 72u);
    EXPECT_EQ(GetEventTime(event), 12.5);
    EXPECT_EQ(GetEventAttributes(event), kEventAttributeUserEvent);
    EXPECT_EQ(GetEventRetainCount(event), 1u);
    EXPECT_EQ(SetEventTime(event, 20.0), noErr);
    EXPECT_EQ(GetEventTime(event), 20.0);
    ReleaseEvent(event);
}

TEST_F(EventObject, ZeroTimeStandsForTheCurrentEventTime) {
    clock().advance(3.25);
    eventtest::ScopedEvent event;
    EXPECT_EQ(GetEventTime(event.get()), GetCurrentEventTime());
    EXPECT_GT(GetEventTime(event.get()), 0.0);
}

TEST_F(EventObject, RetainAndReleaseCountAndTheLastReleaseDestroys) {
    std::size_t before = qvplat::Object::liveCount();
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, 0, &event);
    EXPECT_EQ(RetainEvent(event), event);
    EXPECT_EQ(GetEventRetainCount(event), 2u);
    ReleaseEvent(event);
    EXPECT_EQ(GetEventRetainCount(event), 1u);
    ReleaseEvent(event);
    EXPECT_EQ(qvplat::Object::liveCount(), before) << "the last release must destroy the event";
}

TEST_F(EventObject, CopyIsIndependentOfTheOriginal) {
    eventtest::ScopedEvent original;
    SInt32 value = 7;
    SetEventParameter(original.get(), 'numb', typeSInt32, sizeof value, &value);
    PostEventToQueue(GetMainEventQueue(), original.get(), kEventPriorityStandard);

    EventRef copy = CopyEvent(original.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetEventRetainCount(copy), 1u);
    EXPECT_FALSE(IsEventInQueue(GetMainEventQueue(), copy)) << "a copy is never queued";
    EXPECT_EQ(GetEventClass(copy), GetEventClass(original.get()));
    EXPECT_EQ(GetEventTime(copy), GetEventTime(original.get()));

    SInt32 changed = 9;
    SetEventParameter(copy, 'numb', typeSInt32, sizeof changed, &changed);
    SInt32 read = -1;
    GetEventParameter(original.get(), 'numb', typeSInt32, nullptr, sizeof read, nullptr, &read);
    EXPECT_EQ(read, 7) << "changing the copy must leave the original alone";
    ReleaseEvent(copy);
    FlushEventQueue(GetMainEventQueue());
}

TEST_F(EventObject, NullEventsAreRefused) {
    EXPECT_EQ(CreateEvent(nullptr, kEventClassCommand, 1, 0, 0, nullptr), paramErr);
    EXPECT_EQ(CopyEvent(nullptr), nullptr);
    EXPECT_EQ(GetEventRetainCount(nullptr), 0u);
    EXPECT_EQ(SetEventTime(nullptr, 1), paramErr);
    EXPECT_EQ(SetEventParameter(nullptr, 'a   ', typeSInt32, 0, nullptr), paramErr);
    EXPECT_EQ(GetEventParameter(nullptr, 'a   ', typeWildCard, nullptr, 0, nullptr, nullptr),
              paramErr);
    ReleaseEvent(nullptr);
}

}  // namespace
