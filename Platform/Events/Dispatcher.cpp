#include "Platform/Events/Dispatcher.h"

#include "Platform/Events/EventTarget.h"
#include "Platform/Events/HandlerChain.h"

namespace qvplat {

OSStatus Dispatcher::send(Event& event, EventTarget& target, OptionBits options) {
    for (EventTarget* next = &target; next;) {
        HandlerChain::Delivery delivery = next->handlers().deliver(event);
        if (delivery.status != eventNotHandledErr) return delivery.status;
        if ((options & kEventTargetDontPropagate) || delivery.targetGone) break;
        next = next->parent();
    }
    return eventNotHandledErr;
}

}  // namespace qvplat

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
    return SendEventToEventTargetWithOptions(event, target, 0);
}

OSStatus SendEventToEventTargetWithOptions(EventRef event, EventTargetRef target,
                                           OptionBits options) {
    if (!event || !target) return paramErr;
    return qvplat::Dispatcher::send(*event, *target, options);
}
