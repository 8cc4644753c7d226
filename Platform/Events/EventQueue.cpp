#include "Platform/Events/EventQueue.h"

#include <algorithm>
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
    event.retain();
    event.setQueue(this);
    byPriority_[priority].push_back(&event);
    return noErr;
}

bool EventQueue::unlink(Event& event) {
    if (event.queue() != this) return false;
    for (auto& events : byPriority_) {
        auto found = std::find(events.begin(), events.end(), &event);
        if (found == events.end()) continue;
        events.erase(found);
        event.setQueue(nullptr);
        return true;
    }
    return false;
}

bool EventQueue::remove(Event& event) {
    if (!unlink(event)) return false;
    event.release();
    return true;
}

void EventQueue::take(Event& event) { unlink(event); }

bool EventQueue::contains(const Event& event) const { return event.queue() == this; }

std::size_t EventQueue::size() const {
    std::size_t count = 0;
    for (const auto& events : byPriority_) count += events.size();
    return count;
}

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
        std::erase_if(events, [&](Event* event) {
            if (!matchesTypes(*event, numTypes, list)) return false;
            event->setQueue(nullptr);
            removed.push_back(event);
            return true;
        });
    }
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
