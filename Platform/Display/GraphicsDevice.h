#pragma once
// The record behind GDHandle: a screen's graphics device. The drawing manager adds what it
// draws with; the window server fills in the screen's bounds. Private to Platform/.

#include "Platform/HIToolbox/MacWindows.h"

struct GDevice {
    Rect gdRect;
};
