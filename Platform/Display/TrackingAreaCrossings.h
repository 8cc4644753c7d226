#pragma once
// Which tracking areas the mouse is in, and the events as it crosses their edges: on each mouse
// event the input routing takes, the areas the mouse left get kEventControlTrackingAreaExited,
// then those it came into kEventControlTrackingAreaEntered, each sent to the area's view with
// the area, the modifiers and the location in the view's coordinates. An area holds the mouse
// while its view is visible in the window under the mouse and the point lies in the view and in
// every view around it. An area disposed of, or whose view went, is left without an event.
// Private to Platform/.

#include <vector>

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Window;

class TrackingAreaCrossings {
public:
    // The mouse is at the screen point, over `window` (null over no window that takes it).
    static void mouseAt(Window* window, Point where, UInt32 modifiers);

private:
    static std::vector<HIViewTrackingAreaRef>& inside();
};

}  // namespace qvplat
