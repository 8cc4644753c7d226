// The window's operations on its controls. They take the control wrapper, which stands above the
// windows, so they are defined here beside it rather than with the rest of the window.

#include "QV_Lib/Controls/QV_Control.h"
#include "QV_Lib/Windows/QV_Window.h"

namespace {

ControlRef controlWithID(WindowRef window, OSType signature, SInt32 number) {
    if (!window) return nullptr;
    const ControlID id{signature, number};
    ControlRef found = nullptr;
    if (GetControlByID(window, &id, &found) != noErr) return nullptr;
    return found;
}

// A wrapper made for the moment marks the button; the window's own reference keeps it alive.
template <class Mark, class Role>
Boolean makeButton(WindowRef window, OSType signature, SInt32 number, Mark mark, Role role) {
    ControlRef found = controlWithID(window, signature, number);
    if (!found) return false;
    QV_Control button(found);
    (button.*mark)(true);
    return role(window, found) == noErr;
}

}  // namespace

Boolean QV_Window::GetControl(QV_Control& control, OSType signature, SInt32 number) {
    ControlRef found = controlWithID(mWindow, signature, number);
    control.SetControlRef(found);
    return found != nullptr;
}

Boolean QV_Window::SetKeyboardFocus(QV_Control& control, ControlPartCode part) {
    if (!mWindow) return false;
    return ::SetKeyboardFocus(mWindow, control.GetControlRef(), part) == noErr;
}

Boolean QV_Window::SetDefaultButton(OSType signature, SInt32 number) {
    return makeButton(mWindow, signature, number, &QV_Control::SetDefaultButton,
                      SetWindowDefaultButton);
}

Boolean QV_Window::SetCancelButton(OSType signature, SInt32 number) {
    return makeButton(mWindow, signature, number, &QV_Control::SetCancelButton,
                      SetWindowCancelButton);
}
