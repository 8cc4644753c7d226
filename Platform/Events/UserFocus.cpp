#include "Platform/Events/UserFocus.h"

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/Dispatcher.h"

namespace qvplat {

UserFocus& UserFocus::the() {
    static auto* target = new UserFocus;
    return *target;
}

EventTarget* UserFocus::focus() { return the().focus_; }

void UserFocus::setFocus(EventTarget* target) {
    UserFocus& self = the();
    // Focusing the user focus itself would hand every event back to it for ever.
    self.focus_ = target == &self ? nullptr : target;
}

void UserFocus::forget(const EventTarget& target) {
    UserFocus& self = the();
    if (self.focus_ == &target) self.focus_ = nullptr;
}

OSStatus UserFocus::standardHandler(EventHandlerCallRef, Event& event) {
    EventTarget* target = focus_ ? focus_ : &ApplicationTarget::the();
    return Dispatcher::send(event, *target);
}

}  // namespace qvplat

EventTargetRef GetUserFocusEventTarget() { return &qvplat::UserFocus::the(); }
