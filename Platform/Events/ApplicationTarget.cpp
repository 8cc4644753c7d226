#include "Platform/Events/ApplicationTarget.h"

#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

ApplicationTarget& ApplicationTarget::the() {
    static auto* target = new ApplicationTarget;
    return *target;
}

OSStatus ApplicationTarget::installStandardHandler() {
    standardInstalled_ = true;
    return noErr;
}

OSStatus ApplicationTarget::routeInput(Event& event) const {
    if (!standardInstalled_ || !router_) return eventNotHandledErr;
    return router_(event);
}

OSStatus ApplicationTarget::standardHandler(EventHandlerCallRef, Event& event) {
    if (!standardInstalled_ || !event.is(kEventClassCommand, kEventCommandProcess)) {
        return eventNotHandledErr;
    }
    if (!EventLoop::main().applicationLoopRunning()) return eventNotHandledErr;
    HICommand command{};
    OSStatus status = event.parameters().get(kEventParamDirectObject, typeHICommand, nullptr,
                                             sizeof command, nullptr, &command);
    if (status != noErr || command.commandID != kHICommandQuit) return eventNotHandledErr;
    QuitApplicationEventLoop();
    return noErr;
}

}  // namespace qvplat

EventTargetRef GetApplicationEventTarget() { return &qvplat::ApplicationTarget::the(); }
