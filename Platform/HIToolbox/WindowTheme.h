#pragma once
// A window as the theme draws its frame: the theme's kind of window for its class, its frame's
// parts for its attributes, and its state. Private to Platform/.

#include "Platform/HIToolbox/HITheme.h"

namespace qvplat {

class Window;

HIThemeWindowDrawInfo windowDrawInfo(const Window& window);
// The content in the coordinates of the window's root view.
HIRect contentInRoot(const Window& window);

}  // namespace qvplat
