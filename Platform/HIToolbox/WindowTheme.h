#pragma once
// A window as the theme draws its frame: the theme's kind of window for its class, its frame's
// parts for its attributes, and its state. Private to Platform/.

#include "Platform/HIToolbox/HITheme.h"

namespace qvplat {

class Window;

HIThemeWindowDrawInfo windowDrawInfo(const Window& window);
// What the theme takes as the content when it places the title bar and its widgets: everything
// under the title bar (the toolbar, while it shows, and the content), in the coordinates of the
// window's root view.
HIRect contentInRoot(const Window& window);
// The content itself, below the toolbar while it shows, in the same coordinates.
HIRect contentBelowFrame(const Window& window);

}  // namespace qvplat
