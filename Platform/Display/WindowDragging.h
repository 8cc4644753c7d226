#pragma once
// A person moving a window by its title bar and sizing it from its grow box: the window
// follows each drag until the release. A moved window keeps its title bar below the menu bar;
// a sized one stays within its resize limits. Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class Window;

// `start` is the press's screen point.
void dragWindow(Window& window, Point start);
void resizeWindow(Window& window, Point start);

}  // namespace qvplat
