#pragma once
// The main thread's event queue: events by priority, then in the order they were posted.
// Private to Platform/.
//
// Posting, taking, removing, finding an event, the first event of all types and the count
// take constant time (on average: the index is hashed); the first event of a type list and a
// flush take time in proportion to the events they pass. The queue has no bound of its own:
// each event costs one list node and one index entry beside the event its poster already made,
// so a long queue costs memory in proportion to its events, and time only as said above.

#include <array>
#include <list>
#include <unordered_map>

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
    using Events = std::list<Event*>;
    struct Place {
        Events* events;
        Events::iterator at;
    };

    EventQueue() = default;
    bool unlink(Event& event);

    // Indexed by priority; kEventPriorityHigh is served first.
    std::array<Events, kEventPriorityHigh + 1> byPriority_;
    // Where each queued event stands, so that taking or removing one never searches.
    std::unordered_map<const Event*, Place> places_;
};

}  // namespace qvplat
