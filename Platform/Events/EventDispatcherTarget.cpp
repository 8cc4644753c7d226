#include "Platform/Events/EventDispatcherTarget.h"

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/UserFocus.h"

namespace qvplat {
namespace {

EventTarget& routeOf(const Event& event) {
    // The parameter holds the target reference itself.
    EventTargetRef posted = nullptr;
    const ByteCount size = sizeof(EventTargetRef);
    if (event.parameters().get(kEventParamPostTarget, typeEventTargetRef, nullptr, size, nullptr,
                               &posted) == noErr &&
        posted) {
        return *posted;
    }
    switch (event.eventClass()) {
        case kEventClassKeyboard:
        case kEventClassTextInput:
        case kEventClassCommand:
            return UserFocus::the();
        default:
            return ApplicationTarget::the();
    }
}

}  // namespace

EventDispatcherTarget& EventDispatcherTarget::the() {
    static auto* target = new EventDispatcherTarget;
    return *target;
}

OSStatus EventDispatcherTarget::standardHandler(EventHandlerCallRef, Event& event) {
    OSStatus routed = ApplicationTarget::the().routeInput(event);
    if (routed != eventNotHandledErr) return routed;
    return Dispatcher::send(event, routeOf(event));
}

}  // namespace qvplat

EventTargetRef GetEventDispatcherTarget() { return &qvplat::EventDispatcherTarget::the(); }
