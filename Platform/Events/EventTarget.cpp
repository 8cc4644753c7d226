#include "Platform/Events/EventTarget.h"

#include "Platform/Events/HandlerChain.h"
#include "Platform/Events/UserFocus.h"

namespace qvplat {

EventTarget::EventTarget() : chain_(new HandlerChain(*this)) {}

EventTarget::~EventTarget() {
    UserFocus::forget(*this);
    chain_->detach();
}

OSStatus EventTarget::standardHandler(EventHandlerCallRef, Event&) { return eventNotHandledErr; }

}  // namespace qvplat

OSStatus InstallStandardEventHandler(EventTargetRef target) {
    if (!target) return paramErr;
    return target->installStandardHandler();
}
