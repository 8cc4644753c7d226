#pragma once
// One framework object tied to one platform object of a registered HIObject subclass: the
// class's handler makes the object when the platform constructs an instance, hands it the
// initialization event, and deletes it when the instance is destroyed, so the object lives
// exactly as long as its instance.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"

class QV_CarbonEvent;

class QV_Object {
public:
    // Makes the concrete object for a new instance and answers a status.
    typedef OSStatus (*ConstructProc)(HIObjectRef object, QV_Object** outObject);

    explicit QV_Object(HIObjectRef object);
    QV_Object(const QV_Object&) = delete;
    QV_Object& operator=(const QV_Object&) = delete;
    // Leaves the platform object alone: it is the one being destroyed.
    virtual ~QV_Object();

    // Runs after the base classes initialized the instance.
    virtual OSStatus Initialize(QV_CarbonEvent& event);
    virtual void PrintDebugInfoSelf();

    // `construct` is called for every new instance of the class. The class stays registered
    // until this code is unloaded (QV_ClassRegistry).
    static OSStatus RegisterSubclass(CFStringRef classID, CFStringRef baseClassID,
                                     ConstructProc construct);
    // The same, handing out the class, so that it can be unregistered earlier
    // (QV_UnregisterClass).
    static OSStatus RegisterSubclass(CFStringRef classID, CFStringRef baseClassID,
                                     ConstructProc construct, HIObjectClassRef* outClassRef);
    // Owned by the caller, who passes it to HIObjectCreate; null when it cannot be made.
    static EventRef CreateInitializationEvent();
    // The class's handler: its user data is the construct function until the instance is
    // constructed, the object from then on.
    static OSStatus ObjectEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    HIObjectRef mObject;
};
