#include "Platform/HIToolbox/HIObject.h"

#include <unordered_set>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/HandlerChain.h"
#include "Platform/HIToolbox/HIObjectClass.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

// Live instances, so a reference to one already destroyed is refused instead of followed.
std::unordered_set<const Object*>& liveObjects() {
    static auto* objects = new std::unordered_set<const Object*>;
    return *objects;
}

Owned<EventRef> makeEvent(UInt32 kind) {
    return Owned<EventRef>(Event::create(kEventClassHIObject, kind, GetCurrentEventTime(), 0));
}

}  // namespace

CFTypeID HIObject::typeID() {
    static const CFTypeID type = registerDynamicType("HIObject");
    return type;
}

HIObject* HIObject::cast(CFTypeRef ref) {
    const Object* object = asObject(ref);
    if (!object || !liveObjects().contains(object) || object->typeID() != typeID()) return nullptr;
    return static_cast<HIObject*>(const_cast<Object*>(object));
}

HIObject::HIObject(HIObjectClass& objectClass) : Object(typeID()), class_(&objectClass) {
    liveObjects().insert(this);
    for (HIObjectClass* level : objectClass.lineage()) {
        level->addInstance();
        levels_.push_back(Level{.objectClass = level});
    }
}

HIObject::~HIObject() {
    destruct();
    for (Level& level : levels_) level.objectClass->removeInstance();
    liveObjects().erase(this);
}

HIObject* HIObject::make(HIObjectClass& objectClass) {
    if (objectClass.isView()) return new View(objectClass);
    if (objectClass.isWindow()) return new Window(objectClass);
    if (objectClass.isToolbar()) return new Toolbar(objectClass);
    if (objectClass.isToolbarItem()) return new ToolbarItem(objectClass);
    return new HIObject(objectClass);
}

OSStatus HIObject::create(HIObjectClass& objectClass, EventRef initEvent, HIObject** outObject) {
    Owned<CFTypeRef> object(make(objectClass));
    auto* instance = static_cast<HIObject*>(const_cast<void*>(object.get()));
    OSStatus status = instance->constructLevels();
    if (status == noErr) status = instance->initialize(initEvent);
    if (status != noErr) return status;  // releasing sends destruct to the levels made
    *outObject = instance;
    object.release();
    return noErr;
}

OSStatus HIObject::constructLevels() {
    // Class handlers go on the instance root first, so a subclass's runs before its base's.
    for (Level& level : levels_) {
        HIObjectClass& levelClass = *level.objectClass;
        if (!levelClass.proc()) continue;
        level.handler = handlers().install(levelClass.proc(), levelClass.events().size(),
                                           levelClass.events().data(), levelClass.constructData());
        OSStatus status = constructLevel(level);
        if (status != noErr) return status;
    }
    return noErr;
}

OSStatus HIObject::constructLevel(Level& level) {
    if (!level.objectClass->handles(kEventClassHIObject, kEventHIObjectConstruct)) {
        level.constructed = true;
        return noErr;
    }
    Owned<EventRef> event = makeEvent(kEventHIObjectConstruct);
    HIObjectRef self = this;
    event.get()->parameters().set(kEventParamHIObjectInstance, typeHIObjectRef, sizeof(HIObjectRef),
                                  &self);
    OSStatus status = callLevel(level, *event.get());
    if (status != noErr) return status;
    // Instance data narrower than a pointer would come back as a cut address: refused, so
    // the class's handler fails here instead of following it later.
    void* data = nullptr;
    ByteCount size = 0;
    EventParamType type = typeNull;
    event.get()->parameters().get(kEventParamHIObjectInstance, typeWildCard, &type, sizeof data,
                                  &size, &data);
    if (type == typeVoidPtr && size != sizeof data) return errDataSizeMismatch;
    if (type != typeVoidPtr) data = nullptr;
    level.constructed = true;
    level.instanceData = data;
    if (InstalledHandler* handler = HandlerChain::find(level.handler)) handler->userData = data;
    return noErr;
}

OSStatus HIObject::initialize(EventRef initEvent) {
    Owned<EventRef> made;
    if (!initEvent) {
        made = makeEvent(kEventHIObjectInitialize);
        initEvent = made.get();
    }
    if (!initEvent->is(kEventClassHIObject, kEventHIObjectInitialize)) return paramErr;
    return Dispatcher::send(*initEvent, *this, kEventTargetDontPropagate);
}

// One level's handler alone, as the construct and destruct events reach it; calling the next
// handler from there reaches only the standard handler.
OSStatus HIObject::callLevel(Level& level, Event& event) {
    InstalledHandler* handler = HandlerChain::find(level.handler);
    if (!handler) return eventNotHandledErr;
    HandlerCall call(handlers(), 0);
    return handler->proc(&call, &event, handler->userData);
}

void HIObject::destruct() {
    if (destructed_) return;
    destructed_ = true;
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
        if (!level->constructed ||
            !level->objectClass->handles(kEventClassHIObject, kEventHIObjectDestruct)) {
            continue;
        }
        Owned<EventRef> event = makeEvent(kEventHIObjectDestruct);
        callLevel(*level, *event.get());
    }
}

bool HIObject::isOfClass(const HIObjectClass& objectClass) const {
    for (const Level& level : levels_) {
        if (level.objectClass == &objectClass) return true;
    }
    return false;
}

void* HIObject::instanceData(const HIObjectClass& objectClass) const {
    for (const Level& level : levels_) {
        if (level.objectClass != &objectClass) continue;
        // The built-in levels have no data of their own: the record is theirs.
        if (!objectClass.proc()) return const_cast<HIObject*>(this);
        return level.instanceData;
    }
    return nullptr;
}

OSStatus HIObject::standardHandler(EventHandlerCallRef, Event& event) {
    // The root class initializes with nothing to do, so a subclass's call down succeeds.
    if (event.is(kEventClassHIObject, kEventHIObjectInitialize)) return noErr;
    return eventNotHandledErr;
}

}  // namespace qvplat

using qvplat::HIObject;
using qvplat::HIObjectClass;

OSStatus HIObjectCreate(CFStringRef classID, EventRef constructData, HIObjectRef* outObject) {
    if (!outObject) return paramErr;
    HIObjectClass* objectClass = HIObjectClass::find(classID);
    if (!objectClass) return hiObjectClassNotFoundErr;
    return HIObject::create(*objectClass, constructData, outObject);
}

EventTargetRef HIObjectGetEventTarget(HIObjectRef object) {
    HIObject* instance = HIObject::cast(object);
    return instance ? static_cast<qvplat::EventTarget*>(instance) : nullptr;
}

void* HIObjectDynamicCast(HIObjectRef object, CFStringRef classID) {
    HIObject* instance = HIObject::cast(object);
    HIObjectClass* objectClass = HIObjectClass::find(classID);
    return instance && objectClass ? instance->instanceData(*objectClass) : nullptr;
}

Boolean HIObjectIsOfClass(HIObjectRef object, CFStringRef classID) {
    HIObject* instance = HIObject::cast(object);
    HIObjectClass* objectClass = HIObjectClass::find(classID);
    return instance && objectClass && instance->isOfClass(*objectClass);
}

CFStringRef HIObjectCopyClassID(HIObjectRef object) {
    HIObject* instance = HIObject::cast(object);
    if (!instance) return nullptr;
    return qvplat::String::create(instance->objectClass().id());
}

void HIObjectPrintDebugInfo(HIObjectRef object) {
    HIObject* instance = HIObject::cast(object);
    if (!instance) return;
    qvplat::Owned<EventRef> event(qvplat::Event::create(
        kEventClassHIObject, kEventHIObjectPrintDebugInfo, GetCurrentEventTime(), 0));
    qvplat::Dispatcher::send(*event.get(), *instance, kEventTargetDontPropagate);
}
