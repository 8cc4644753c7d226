#pragma once
// The cursor as the mouse moves with its button up. Over the content of an active window that
// the modal state leaves within reach, the window chooses it: it gets kEventWindowCursorChange
// with the mouse location (kEventParamMouseLocation, screen coordinates, typeQDPoint) and the
// modifiers. Anywhere else (a frame, an inactive window, the menu bar, the desktop) the cursor
// is the arrow. The window's standard handling asks the view under the mouse
// (kEventControlSetCursor, with the location in the view's coordinates and the modifiers, passed
// on up its superviews as events are) and sets the arrow when none answers noErr. The cursor in use
// is the theme cursor (SetThemeCursor). Private to Platform/.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class Window;

class CursorTracking {
public:
    // The mouse moved to the screen point, over `window` (null over no window that takes it).
    static void mouseMoved(Window* window, Point where, UInt32 modifiers);
    static OSStatus standardHandler(Window& window, Event& cursorChange);
};

}  // namespace qvplat
