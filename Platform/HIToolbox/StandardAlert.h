#pragma once
// The window of a standard alert or sheet: its icon, texts and buttons laid out, the buttons'
// commands and the default and cancel buttons set. Private to Platform/.

#include "Platform/HIToolbox/Dialogs.h"

namespace qvplat {

class Window;

struct AlertContents {
    AlertType type = kAlertPlainAlert;
    CFStringRef message = nullptr;
    CFStringRef explanation = nullptr;
    AlertStdCFStringAlertParamRec params{};
};

// The caller's parameters (null for the defaults) into the contents; paramErr for another
// version than the first.
OSStatus readParams(const AlertStdCFStringAlertParamRec* params, AlertContents& contents);

// A hidden window of the class, its content at the screen's origin until `place` (if any)
// puts it where it goes.
OSStatus makeAlertWindow(WindowClass windowClass, const AlertContents& contents,
                         void (*place)(WindowRef window), Window** outWindow);

// The icon of an alert of the type, a view in the window's content (AlertIcon.cpp); a plain
// alert's draws nothing.
OSStatus addAlertIcon(WindowRef window, const Rect& bounds, AlertType type);

// The item whose button sends the command, 0 for any other command.
DialogItemIndex alertItemFor(UInt32 commandID);
// The command of a button event, 0 when the event carries none.
UInt32 commandOf(EventRef event);

inline DialogRef dialogOf(Window* window) { return reinterpret_cast<DialogRef>(window); }
inline WindowRef windowRefOf(DialogRef dialog) { return reinterpret_cast<WindowRef>(dialog); }

}  // namespace qvplat
