#pragma once
// The record behind EventRef: class, kind, time, attributes and parameters, counted like
// every platform object. Private to Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventParameters.h"

namespace qvplat {

class Event final : public Object {
public:
    static CFTypeID typeID();

    static Event* create(OSType eventClass, UInt32 kind, EventTime when,
                         EventAttributes attributes);
    // A new event with the same class, kind, time, attributes and parameters, not queued.
    Event* copy() const;

    OSType eventClass() const { return class_; }
    UInt32 kind() const { return kind_; }
    bool is(OSType eventClass, UInt32 kind) const { return class_ == eventClass && kind_ == kind; }
    EventTime time() const { return time_; }
    void setTime(EventTime when) { time_ = when; }
    EventAttributes attributes() const { return attributes_; }
    EventParameters& parameters() { return parameters_; }
    const EventParameters& parameters() const { return parameters_; }

    // The queue that holds the event, if any; an event is in at most one queue.
    EventQueue* queue() const { return queue_; }
    void setQueue(EventQueue* queue) { queue_ = queue; }

    std::u16string description() const override;

private:
    Event(OSType eventClass, UInt32 kind, EventTime when, EventAttributes attributes);
    Event(const Event& other);

    OSType class_;
    UInt32 kind_;
    EventTime time_;
    EventAttributes attributes_;
    EventParameters parameters_;
    EventQueue* queue_ = nullptr;
};

// True when the event's class and kind appear in the list; an empty list matches every event.
bool matchesTypes(const Event& event, ItemCount numTypes, const EventTypeSpec* list);

}  // namespace qvplat
