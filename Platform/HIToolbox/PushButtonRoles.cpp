// The window's default and cancel buttons: the buttons Return and Escape press, marked as such
// while they hold the role.

#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace {

using qvplat::View;
using qvplat::Window;

void mark(View* button, OSType tag, Boolean on) {
    if (button) SetControlData(button, kControlEntireControl, tag, sizeof on, &on);
}

OSStatus setRole(WindowRef window, ControlRef control, View* Window::*role, OSType tag) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    View* button = nullptr;
    if (control) {
        button = View::cast(control);
        if (!button) return paramErr;
    }
    mark(self->*role, tag, false);
    self->*role = button;
    mark(button, tag, true);
    return noErr;
}

OSStatus getRole(WindowRef window, ControlRef* outControl, View* Window::*role) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outControl) return paramErr;
    *outControl = self->*role;
    return noErr;
}

}  // namespace

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control) {
    return setRole(window, control, &Window::defaultButton, kControlPushButtonDefaultTag);
}

OSStatus SetWindowCancelButton(WindowRef window, ControlRef control) {
    return setRole(window, control, &Window::cancelButton, kControlPushButtonCancelTag);
}

OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* outControl) {
    return getRole(window, outControl, &Window::defaultButton);
}

OSStatus GetWindowCancelButton(WindowRef window, ControlRef* outControl) {
    return getRole(window, outControl, &Window::cancelButton);
}
