#pragma once
// The record behind HIObjectRef: a counted platform object that is also an event target and
// carries one class handler per level of its class. Private to Platform/.
//
// Object is the first base, so an HIObjectRef and its CFTypeRef share an address; the event
// target is reached by conversion (HIObjectGetEventTarget).

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/EventTarget.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class HIObjectClass;

class HIObject : public Object, public EventTarget {
public:
    static CFTypeID typeID();
    // The object as an HIObject, or null for another kind of platform object.
    static HIObject* cast(CFTypeRef ref);

    // Makes an instance of the class and of each of its bases, sends construct to each level
    // from the root and then the initialization event.
    static OSStatus create(HIObjectClass& objectClass, EventRef initEvent, HIObject** outObject);

    HIObjectClass& objectClass() const { return *class_; }
    bool isOfClass(const HIObjectClass& objectClass) const;
    // The instance data that the level's construct handler answered.
    void* instanceData(const HIObjectClass& objectClass) const;

    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

protected:
    explicit HIObject(HIObjectClass& objectClass);
    // Every most-derived record calls this first in its destructor, so the levels' handlers
    // see the whole record while they destruct.
    ~HIObject() override;
    void destruct();

private:
    struct Level {
        HIObjectClass* objectClass;
        EventHandlerRef handler = nullptr;  // null for a built-in class
        void* instanceData = nullptr;
        bool constructed = false;
    };

    static HIObject* make(HIObjectClass& objectClass);
    OSStatus constructLevels();
    OSStatus constructLevel(Level& level);
    OSStatus initialize(EventRef initEvent);
    OSStatus callLevel(Level& level, Event& event);

    HIObjectClass* class_;
    std::vector<Level> levels_;  // root class first
    bool destructed_ = false;
};

}  // namespace qvplat
