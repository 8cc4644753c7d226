#include "Platform/Events/Event.h"

#include <cstdio>

namespace qvplat {

CFTypeID Event::typeID() {
    static const CFTypeID id = registerDynamicType("Event");
    return id;
}

Event::Event(OSType eventClass, UInt32 kind, EventTime when, EventAttributes attributes)
    : Object(typeID()), class_(eventClass), kind_(kind), time_(when), attributes_(attributes) {}

Event::Event(const Event& other)
    : Object(typeID()),
      class_(other.class_),
      kind_(other.kind_),
      time_(other.time_),
      attributes_(other.attributes_),
      parameters_(other.parameters_) {}

Event* Event::create(OSType eventClass, UInt32 kind, EventTime when, EventAttributes attributes) {
    return new Event(eventClass, kind, when == 0 ? GetCurrentEventTime() : when, attributes);
}

Event* Event::copy() const { return new Event(*this); }

std::u16string Event::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "{class = '%c%c%c%c', kind = %u}",
                  static_cast<char>(class_ >> 24), static_cast<char>(class_ >> 16),
                  static_cast<char>(class_ >> 8), static_cast<char>(class_),
                  static_cast<unsigned>(kind_));
    std::u16string suffix(text, text + std::char_traits<char>::length(text));
    return Object::description() + suffix;
}

bool matchesTypes(const Event& event, ItemCount numTypes, const EventTypeSpec* list) {
    if (numTypes == 0 || !list) return true;
    for (ItemCount i = 0; i < numTypes; ++i) {
        if (event.is(list[i].eventClass, list[i].eventKind)) return true;
    }
    return false;
}

}  // namespace qvplat

using qvplat::Event;

OSStatus CreateEvent(CFAllocatorRef, OSType eventClass, UInt32 kind, EventTime when,
                     EventAttributes attributes, EventRef* outEvent) {
    if (!outEvent) return paramErr;
    *outEvent = Event::create(eventClass, kind, when, attributes);
    return noErr;
}

EventRef CopyEvent(EventRef event) { return event ? event->copy() : nullptr; }

EventRef RetainEvent(EventRef event) {
    if (event) event->retain();
    return event;
}

void ReleaseEvent(EventRef event) {
    if (event) event->release();
}

ItemCount GetEventRetainCount(EventRef event) {
    return event ? static_cast<ItemCount>(event->retainCount()) : 0;
}

OSType GetEventClass(EventRef event) { return event ? event->eventClass() : 0; }

UInt32 GetEventKind(EventRef event) { return event ? event->kind() : 0; }

EventTime GetEventTime(EventRef event) { return event ? event->time() : 0; }

OSStatus SetEventTime(EventRef event, EventTime when) {
    if (!event) return paramErr;
    event->setTime(when);
    return noErr;
}

EventAttributes GetEventAttributes(EventRef event) { return event ? event->attributes() : 0; }

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data) {
    if (!event || (size > 0 && !data)) return paramErr;
    event->parameters().set(name, type, size, data);
    return noErr;
}

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData) {
    if (!event) return paramErr;
    return event->parameters().get(name, desiredType, outActualType, bufferSize, outActualSize,
                                   outData);
}

OSStatus RemoveEventParameter(EventRef event, EventParamName name) {
    if (!event) return paramErr;
    return event->parameters().remove(name) ? noErr : eventParameterNotFoundErr;
}
