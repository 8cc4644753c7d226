#pragma once
// The event dispatcher target, where the event loop sends what it takes from the queue. Its
// standard handler routes each event: first as the application's standard handler routes input,
// when it is installed (menus, windows under the mouse; see ApplicationTarget), then to the
// target named in kEventParamPostTarget, else keyboard, text and command events to the user
// focus and the rest to the application. Private to Platform/.

#include "Platform/Events/EventTarget.h"

namespace qvplat {

class EventDispatcherTarget final : public EventTarget {
public:
    static EventDispatcherTarget& the();

    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

private:
    EventDispatcherTarget() = default;
};

}  // namespace qvplat
