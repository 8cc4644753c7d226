#include "QV_Lib/Events/QV_Object.h"

#include <iostream>
#include <iterator>

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"

namespace {

constexpr EventTypeSpec kObjectEvents[] = {
    {kEventClassHIObject, kEventHIObjectConstruct},
    {kEventClassHIObject, kEventHIObjectInitialize},
    {kEventClassHIObject, kEventHIObjectDestruct},
    {kEventClassHIObject, kEventHIObjectPrintDebugInfo},
};

// The platform keeps what the construct event answers as the instance's data and hands it
// back as the handler's user data. It is pointer-sized: a narrower value would cut the
// object's address.
OSStatus construct(EventRef event, QV_Object::ConstructProc makeObject) {
    QV_CarbonEvent wrapped(event);
    HIObjectRef instance = nullptr;
    OSStatus status = wrapped.GetParameter(kEventParamHIObjectInstance, &instance);
    if (status != noErr) return status;
    QV_Object* object = nullptr;
    status = makeObject(instance, &object);
    if (status != noErr) return status;
    void* data = object;
    return wrapped.SetParameter(kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
}

OSStatus initialize(EventHandlerCallRef callRef, EventRef event, QV_Object& object) {
    OSStatus status = CallNextEventHandler(callRef, event);
    if (status != noErr) return status;
    QV_CarbonEvent wrapped(event);
    return object.Initialize(wrapped);
}

}  // namespace

QV_Object::QV_Object(HIObjectRef object) : mObject(object) {}

QV_Object::~QV_Object() = default;

OSStatus QV_Object::Initialize(QV_CarbonEvent&) { return noErr; }

void QV_Object::PrintDebugInfoSelf() { std::cout << "QV_Object\n"; }

OSStatus QV_Object::RegisterSubclass(CFStringRef classID, CFStringRef baseClassID,
                                     ConstructProc construct) {
    return RegisterSubclass(classID, baseClassID, construct, nullptr);
}

OSStatus QV_Object::RegisterSubclass(CFStringRef classID, CFStringRef baseClassID,
                                     ConstructProc construct, HIObjectClassRef* outClassRef) {
    static const EventHandlerUPP handler = NewEventHandlerUPP(ObjectEventHandler);
    return QV_RegisterClass(classID, baseClassID, handler, std::size(kObjectEvents), kObjectEvents,
                            reinterpret_cast<void*>(construct), outClassRef);
}

EventRef QV_Object::CreateInitializationEvent() {
    EventRef event = nullptr;
    if (CreateEvent(kCFAllocatorDefault, kEventClassHIObject, kEventHIObjectInitialize,
                    GetCurrentEventTime(), kEventAttributeNone, &event) != noErr) {
        return nullptr;
    }
    return event;
}

OSStatus QV_Object::ObjectEventHandler(EventHandlerCallRef callRef, EventRef event,
                                       void* userData) {
    if (GetEventClass(event) != kEventClassHIObject || !userData) return eventNotHandledErr;
    if (GetEventKind(event) == kEventHIObjectConstruct) {
        return construct(event, reinterpret_cast<ConstructProc>(userData));
    }
    auto* object = static_cast<QV_Object*>(userData);
    switch (GetEventKind(event)) {
        case kEventHIObjectInitialize:
            return initialize(callRef, event, *object);
        case kEventHIObjectDestruct:
            delete object;
            return eventNotHandledErr;
        case kEventHIObjectPrintDebugInfo:
            object->PrintDebugInfoSelf();
            return eventNotHandledErr;
        default:
            return eventNotHandledErr;
    }
}
