#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/CarbonEvents.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;

namespace {

using EventQueue = EventsTest;

// Posts a command event whose command ID names it, and lets the queue hold the only reference.
void post(UInt32 commandID, EventPriority priority, UInt32 kind = kEventCommandProcess) {
    EventRef event = eventtest::createCommandEvent(commandID, kind);
    EXPECT_EQ(PostEventToQueue(GetMainEventQueue(), event, priority), noErr);
    ReleaseEvent(event);
}

// Pulls every waiting event of the types and answers their command IDs in order.
std::vector<UInt32> drain(ItemCount numTypes = 0, const EventTypeSpec* list = nullptr) {
    std::vector<UInt32> commands;
    EventRef event = nullptr;
    while (ReceiveNextEvent(numTypes, list, kEventDurationNoWait, kEventRemoveFromQueue, &event) ==
           noErr) {
        commands.push_back(eventtest::commandOf(event));
        ReleaseEvent(event);
    }
    return commands;
}

TEST_F(EventQueue, EventsComeOutByPriorityThenInPostingOrder) {
    post('low1', kEventPriorityLow);
    post('std1', kEventPriorityStandard);
    post('hig1', kEventPriorityHigh);
    post('std2', kEventPriorityStandard);
    post('low2', kEventPriorityLow);
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 5u);
    EXPECT_EQ(drain(), (std::vector<UInt32>{'hig1', 'std1', 'std2', 'low1', 'low2'}));
}

TEST_F(EventQueue, PostingTakesAReferenceAndAnEventIsQueuedOnce) {
    EventRef event = eventtest::createCommandEvent('once');
    EventQueueRef queue = GetMainEventQueue();
    ASSERT_EQ(PostEventToQueue(queue, event, kEventPriorityStandard), noErr);
    EXPECT_EQ(GetEventRetainCount(event), 2u);
    EXPECT_TRUE(IsEventInQueue(queue, event));
    EXPECT_EQ(PostEventToQueue(queue, event, kEventPriorityHigh), eventAlreadyPostedErr);
    EXPECT_EQ(GetNumEventsInQueue(queue), 1u);
    EXPECT_EQ(RemoveEventFromQueue(queue, event), noErr);
    EXPECT_EQ(GetEventRetainCount(event), 1u) << "removal drops the queue's reference";
    EXPECT_EQ(RemoveEventFromQueue(queue, event), eventNotInQueueErr);
    EXPECT_EQ(PostEventToQueue(queue, event, 3), paramErr) << "no such priority";
    EXPECT_EQ(PostEventToQueue(nullptr, event, kEventPriorityStandard), paramErr);
    ReleaseEvent(event);
}

TEST_F(EventQueue, CurrentAndMainQueueAreTheOneQueueOfTheMainThread) {
    EXPECT_NE(GetCurrentEventQueue(), nullptr);
    EXPECT_EQ(GetCurrentEventQueue(), GetMainEventQueue());
}

TEST_F(EventQueue, TypeListPicksMatchingEventsAndLeavesTheRest) {
    const EventTypeSpec status{kEventClassCommand, kEventCommandUpdateStatus};
    post('proc', kEventPriorityHigh);
    post('stat', kEventPriorityStandard, kEventCommandUpdateStatus);
    EXPECT_EQ(drain(1, &status), (std::vector<UInt32>{'stat'}));
    EXPECT_EQ(drain(), (std::vector<UInt32>{'proc'}));
}

TEST_F(EventQueue, PeekingLeavesTheEventQueued) {
    post('peek', kEventPriorityStandard);
    EventRef event = nullptr;
    ASSERT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventLeaveInQueue, &event),
              noErr);
    EXPECT_EQ(eventtest::commandOf(event), static_cast<UInt32>('peek'));
    EXPECT_TRUE(IsEventInQueue(GetMainEventQueue(), event));
    EXPECT_EQ(drain(), (std::vector<UInt32>{'peek'}));
}

TEST_F(EventQueue, FlushingReleasesTheQueuedEvents) {
    std::size_t before = qvplat::Object::liveCount();
    const EventTypeSpec status{kEventClassCommand, kEventCommandUpdateStatus};
    post('proc', kEventPriorityStandard);
    post('sta1', kEventPriorityLow, kEventCommandUpdateStatus);
    post('sta2', kEventPriorityHigh, kEventCommandUpdateStatus);
    EXPECT_EQ(FlushEventsMatchingListFromQueue(GetMainEventQueue(), 1, &status), noErr);
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 1u);
    EXPECT_EQ(FlushEventsMatchingListFromQueue(GetMainEventQueue(), 0, nullptr), noErr);
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 1u) << "an empty list names no events";
    EXPECT_EQ(FlushEventQueue(GetMainEventQueue()), noErr);
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 0u);
    EXPECT_EQ(qvplat::Object::liveCount(), before) << "flushed events are released";
}

// An event whose time is its number, so the order it comes out in can be checked.
EventRef createNumberedEvent(int number) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, number, kEventAttributeNone,
                &event);
    SetEventTime(event, number);  // CreateEvent reads a time of 0 as now
    return event;
}

TEST_F(EventQueue, TakingAndRemovingNeverSearchTheEventsWaitingBeforeThem) {
    // With this many low-priority events waiting, searching them on each take or removal costs
    // minutes; linear work takes well under a second, even under a sanitizer. The loops give up
    // at the deadline, so the search fails the test rather than stalling it.
    constexpr int kEach = 200000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto passed = [&] { return std::chrono::steady_clock::now() > deadline; };

    EventQueueRef queue = GetMainEventQueue();
    std::vector<EventRef> standard;
    for (int i = 0; i < 2 * kEach; ++i) {
        EventRef event = createNumberedEvent(i);
        PostEventToQueue(queue, event, i < kEach ? kEventPriorityLow : kEventPriorityStandard);
        if (i < kEach) {
            ReleaseEvent(event);
        } else {
            standard.push_back(event);
        }
    }
    // Every other standard event, newest first: none of them is at either end of its queue.
    for (int i = kEach - 2; i >= 0 && !passed(); i -= 2) {
        EXPECT_EQ(RemoveEventFromQueue(queue, standard[i]), noErr);
    }
    std::vector<int> order;
    EventRef event = nullptr;
    while (!passed() && ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue,
                                         &event) == noErr) {
        order.push_back(static_cast<int>(GetEventTime(event)));
        ReleaseEvent(event);
    }
    EXPECT_FALSE(passed()) << "taking and removing " << 2 * kEach << " events took over 20 s";
    FlushEventQueue(queue);
    for (EventRef left : standard) ReleaseEvent(left);

    std::vector<int> expected;
    for (int i = 1; i < kEach; i += 2) expected.push_back(kEach + i);
    for (int i = 0; i < kEach; ++i) expected.push_back(i);
    EXPECT_TRUE(order == expected) << "the events came out in the wrong order";
}

}  // namespace
