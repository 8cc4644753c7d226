#pragma once
// What the standard controls' draw handlers share: the context a draw event carries, the theme
// state a view is drawn in, whether it shows its window's keyboard focus, and the drawing of the
// buttons that carry a mark beside their title; and the theme's drawing pieces they draw with.
// Private to Platform/.

#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {

class Event;
class View;

// Null when the event carries none.
CGContextRef drawingContext(const Event& draw);
// Unavailable while the view is disabled (inactive too in an inactive window), inactive in an
// inactive window, pressed while `pressedPart` is highlighted, active otherwise.
ThemeDrawState themeDrawState(const View& view, ControlPartCode pressedPart);
// Whether the view has its window's keyboard focus and the window is active: a window in the
// background shows no focus ring.
bool showsKeyboardFocus(View& view);
// How far the theme's focus ring reaches past what it surrounds: the drawing outset of the
// controls that show it around their bounds.
inline constexpr CGFloat kFocusRingOutset = 3;

// A check box or radio button (the kind) marked by the view's value (off, on, mixed), its title
// beside the mark, pressed while `pressedPart` is highlighted.
OSStatus drawMarkedButton(View& view, const Event& draw, ThemeButtonKind kind,
                          ControlPartCode pressedPart);

}  // namespace qvplat
