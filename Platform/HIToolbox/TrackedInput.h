#pragma once
// The input that a tracking loop follows while the mouse button is held or a menu is open: the
// drags and the release, and when asked the next press and key presses, taken from the main
// queue before anything else sees them, as the platform's tracking loops do. Private to
// Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

struct TrackedInputKinds {
    bool presses = false;
    bool keys = false;
};

enum class TrackingEnd { None, TimedOut, Quit };

// The next event of those kinds; null when the time runs out or the loop is told to quit
// meanwhile, `end` saying which.
Owned<EventRef> takeTrackedInput(TrackedInputKinds kinds, EventTimeout timeout,
                                 TrackingEnd* end = nullptr);

}  // namespace qvplat
