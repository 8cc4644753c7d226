#pragma once
// The user focus target: it hands what is sent to it on to the focused target (a view or a
// window, as the HIToolbox sets it), or to the application when nothing has the focus.
// Private to Platform/.

#include "Platform/Events/EventTarget.h"

namespace qvplat {

class UserFocus final : public EventTarget {
public:
    static UserFocus& the();

    // Null when nothing has the focus.
    static EventTarget* focus();
    static void setFocus(EventTarget* target);
    // A destroyed target gives up the focus.
    static void forget(const EventTarget& target);

    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

private:
    UserFocus() = default;
    EventTarget* focus_ = nullptr;
};

}  // namespace qvplat
