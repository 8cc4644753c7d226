#pragma once
// Which part of a window's frame lies under a screen point: one of the window's buttons (close,
// minimize, zoom), the grow box, the title bar that drags the window, or a view of its content.
// A button wins over the title bar it sits in, and the grow box over the view beneath it.
// Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class View;
class Window;

enum class WindowPart { None, Button, GrowBox, TitleBar, View };

struct WindowHit {
    WindowPart part = WindowPart::None;
    // The deepest view under the point, for a button the button; null when none is.
    View* view = nullptr;
};

WindowHit hitTestWindow(Window& window, Point where);

}  // namespace qvplat
