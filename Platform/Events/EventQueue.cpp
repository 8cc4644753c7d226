#include "Platform/Events/EventQueue.h"

#include <vector>

#include "Platform/Events/Event.h"

namespace qvplat {

EventQueue& EventQueue::main() {
    static auto* queue = new EventQueue;
    return *queue;
}

OSStatus EventQueue::post(Event& event, EventPriority priority) {
    if (priority < kEventPriorityLow || priority > kEventPriorityHigh) return paramErr;
    if (event.queue()) return eventAlreadyPostedErr;
    Events& events = byPriority_[priority];
    places_.emplace(&event, Place{.events = &events, .at = events.insert(events.end(), &event)});
    event.retain();
    event.setQueue(this);
    return noErr;
}

bool EventQueue::unlink(Event& event) {
    auto found = places_.find(&event);
    if (found == places_.end()) return false;
    found->second.events->erase(found->second.at);
    places_.erase(found);
    event.setQueue(nullptr);
    return true;
}

bool EventQueue::remove(Event& event) {
    if (!unlink(event)) return false;
    event.release();
    return true;
}

void EventQueue::take(Event& event) { unlink(event); }

bool EventQueue::contains(const Event& event) const { return event.queue() == this; }

std::size_t EventQueue::size() const { return places_.size(); }

Event* EventQueue::first(ItemCount numTypes, const EventTypeSpec* list) const {
    for (auto events = byPriority_.rbegin(); events != byPriority_.rend(); ++events) {
        for (Event* event : *events) {
            if (matchesTypes(*event, numTypes, list)) return event;
        }
    }
    return nullptr;
}

void EventQueue::flush(ItemCount numTypes, const EventTypeSpec* list) {
    // Released after unlinking, so an event's destruction never sees a half-edited queue.
    std::vector<Event*> removed;
    for (auto& events : byPriority_) {
        for (Event* event : events) {
            if (matchesTypes(*event, numTypes, list)) removed.push_back(event);
        }
    }
    for (Event* event : removed) unlink(*event);
    for (Event* event : removed) event->release();
}

}  // namespace qvplat

using qvplat::EventQueue;

EventQueueRef GetCurrentEventQueue() { return &EventQueue::main(); }

EventQueueRef GetMainEventQueue() { return &EventQueue::main(); }

OSStatus PostEventToQueue(EventQueueRef queue, EventRef event, EventPriority priority) {
    if (!queue || !event) return paramErr;
    return queue->post(*event, priority);
}

OSStatus RemoveEventFromQueue(EventQueueRef queue, EventRef event) {
    if (!queue || !event) return paramErr;
    return queue->remove(*event) ? noErr : eventNotInQueueErr;
}

Boolean IsEventInQueue(EventQueueRef queue, EventRef event) {
    return queue && event && queue->contains(*event);
}

ItemCount GetNumEventsInQueue(EventQueueRef queue) { return queue ? queue->size() : 0; }

OSStatus FlushEventQueue(EventQueueRef queue) {
    if (!queue) return paramErr;
    queue->flush(0, nullptr);
    return noErr;
}

OSStatus FlushEventsMatchingListFromQueue(EventQueueRef queue, ItemCount numTypes,
                                          const EventTypeSpec* list) {
    if (!queue || (numTypes > 0 && !list)) return paramErr;
    // An empty list names no types here, unlike ReceiveNextEvent's, so it flushes nothing.
    if (numTypes == 0) return noErr;
    queue->flush(numTypes, list);
    return noErr;
}
