#pragma once
// A window's standard handling of input, which its standard handler hands mouse, keyboard and
// text events to. A press selects an inactive window (a drawer's parent, for a drawer); a window
// showing a sheet takes it no further than moving by the title bar. Otherwise, on a window button
// it sends kEventWindowClose, kEventWindowCollapse, kEventWindowZoom or
// kEventWindowToolbarSwitchMode to the window when released on the button; in the grow box it sizes
// the window; in the title bar it moves the window; on a view it tracks the view (ControlTracking).
// A key press that the keyboard focus left is taken here: Return and Enter press the default
// button, Escape and Command-period the cancel button, Tab (Shift-Tab) moves the keyboard focus on
// (back), and any other key without the command key becomes kEventTextInputUnicodeForKeyEvent, with
// the key's characters and the key event, sent to the keyboard focus (the window when nothing has
// it). Private to Platform/.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class Window;

class WindowInput {
public:
    // eventNotHandledErr for what the window does not take.
    static OSStatus standardHandler(Window& window, EventHandlerCallRef callRef, Event& event);

private:
    static OSStatus mouseDown(Window& window, const Event& event);
    static OSStatus keyDown(Window& window, Event& event);
    static OSStatus sendTextInput(Window& window, Event& rawKey);
};

}  // namespace qvplat
