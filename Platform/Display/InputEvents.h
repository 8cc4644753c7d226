#pragma once
// The parameters that mouse and keyboard events carry, read and written in one place: the
// screen location (typeHIPoint), the window and the location in its root view, modifiers,
// button, click count, and a key's codes and characters. Private to Platform/.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class Window;

inline constexpr UInt16 kPrimaryMouseButton = 1;

Owned<EventRef> createMouseEvent(UInt32 kind, Point where, UInt32 modifiers, UInt32 clickCount);
// A turn of the wheel: the location, the modifiers, the axis and the delta (kEventMouseWheelMoved).
Owned<EventRef> createWheelEvent(Point where, EventMouseWheelAxis axis, SInt32 delta,
                                 UInt32 modifiers);
// The character code is the character for ASCII and 0 otherwise; the characters are also
// given as Unicode (kEventParamKeyUnicodes).
Owned<EventRef> createKeyEvent(UInt32 kind, std::u16string_view characters, UInt32 keyCode,
                               UInt32 modifiers);
// An input method's active input area (kEventTextInputUpdateActiveInputArea): its whole text,
// how many of the text's UTF-16 bytes are confirmed (-1 for all), and how its stretches show.
Owned<EventRef> createInputAreaEvent(std::u16string_view text, SInt32 fixedBytes,
                                     const std::vector<TextRange>& ranges);

// An input method's update of the text it composes: the text, its first `fixedUnits` units
// fixed, the rest shown in `hiliteStyle` with the caret at its end.
Owned<EventRef> createInputMethodEvent(std::u16string_view text, std::size_t fixedUnits,
                                       SInt16 hiliteStyle);

bool hasMouseLocation(const Event& event);
// Screen coordinates; (0, 0) when the event has none.
Point mouseLocation(const Event& event);
UInt32 keyModifiers(const Event& event);
UInt32 clickCount(const Event& event);
// 0 when the event carries no character code.
char keyCharCode(const Event& event);
// The key's characters as Unicode, else its character code.
std::u16string keyCharacters(const Event& event);

// Where the event happened for the window it is routed to: the window and the location in its
// root view's coordinates.
void setWindowLocation(Event& event, WindowRef window, HIPoint inRoot);

// A screen point in the coordinates of the window's root view, which covers its structure.
HIPoint rootLocation(const Window& window, Point screen);

// A control event about a press: the mouse event's modifiers, button, click count, window and
// window location, with the mouse location in the view's own coordinates.
Owned<EventRef> createControlMouseEvent(UInt32 kind, const Event& mouse, HIPoint inView);

inline HIPoint toHIPoint(Point point) {
    return HIPoint{static_cast<CGFloat>(point.h), static_cast<CGFloat>(point.v)};
}

}  // namespace qvplat
