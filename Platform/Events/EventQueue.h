#pragma once
// The main thread's event queue: events by priority, then in the order they were posted.
// Private to Platform/.

#include <array>
#include <deque>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;

class EventQueue {
public:
    static EventQueue& main();

    // Takes a reference of its own; an event is in at most one queue at a time.
    OSStatus post(Event& event, EventPriority priority);
    // Removes the event and drops the queue's reference; false when it is not here.
    bool remove(Event& event);
    // Removes the event and hands the queue's reference to the caller.
    void take(Event& event);
    bool contains(const Event& event) const;
    std::size_t size() const;
    // The first event, highest priority first, of one of the types (all types for an empty
    // list); null when there is none.
    Event* first(ItemCount numTypes, const EventTypeSpec* list) const;
    // Removes and releases the events of the types (all events for an empty list).
    void flush(ItemCount numTypes, const EventTypeSpec* list);

private:
    EventQueue() = default;
    bool unlink(Event& event);

    // Indexed by priority; kEventPriorityHigh is served first.
    std::array<std::deque<Event*>, kEventPriorityHigh + 1> byPriority_;
};

}  // namespace qvplat
