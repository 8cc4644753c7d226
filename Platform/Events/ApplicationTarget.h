#pragma once
// The application's event target, the end of every propagation, and the application's standard
// handler once RunApplicationEventLoop or InstallStandardEventHandler installs it. Private to
// Platform/.

#include "Platform/Events/EventTarget.h"

namespace qvplat {

class ApplicationTarget final : public EventTarget {
public:
    static ApplicationTarget& the();

    OSStatus installStandardHandler() override;
    bool hasStandardHandler() const { return standardInstalled_; }
    // A process never takes it away again; tests do, so that each starts without it.
    void removeStandardHandler() { standardInstalled_ = false; }

    // The window server's routing of input, given once by its input sources: menu tracking and
    // the way to the window under the mouse. It is part of the standard handler but runs at the
    // event dispatcher, before the event reaches anyone, so windows see their input before the
    // application does.
    using InputRouter = OSStatus (*)(Event& event);
    void setInputRouter(InputRouter router) { router_ = router; }
    // eventNotHandledErr, leaving the event to the dispatcher's own routing, without the standard
    // handler or a router, or when the router did not take it.
    OSStatus routeInput(Event& event) const;

    // With the standard handler, while the application event loop runs, the quit command ends it.
    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

private:
    ApplicationTarget() = default;

    bool standardInstalled_ = false;
    InputRouter router_ = nullptr;
};

}  // namespace qvplat
