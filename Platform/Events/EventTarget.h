#pragma once
// Something events are sent to: the application, the event dispatcher, the user focus, and
// every view, window, menu, toolbar and HIObject, whose records in the HIToolbox derive from
// this class and supply the parent and the standard handler. Private to Platform/.
//
// An HIObject's class handlers fit the same chain: installed on the instance when it is
// made, the base class's before the subclass's, they run after the handlers installed later
// and CallNextEventHandler goes from a subclass's handler to its base class's.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class HandlerChain;

class EventTarget {
public:
    EventTarget();
    // Removes every handler still installed here; a send in progress stops at this target.
    virtual ~EventTarget();
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;

    // Where an event that no handler here took goes next: a view's superview, then its
    // window, then the application. Null ends the propagation.
    virtual EventTarget* parent() const { return nullptr; }
    // The last handler of the chain, reached when every installed handler passed the event
    // on (or called the next handler down to here).
    virtual OSStatus standardHandler(EventHandlerCallRef callRef, Event& event);
    // InstallStandardEventHandler. The application and windows have a standard handler only once
    // it is installed; every other target always has its own, so there is nothing to do.
    virtual OSStatus installStandardHandler() { return noErr; }

    HandlerChain& handlers() const { return *chain_; }

private:
    HandlerChain* chain_;
};

}  // namespace qvplat
