#pragma once
// The record behind GDHandle: a graphics device, a screen or an offscreen world's, with the
// pixel map whose depth drawing reads. The window server fills in the main screen's bounds.
// Private to Platform/.

#include "Platform/Graphics/QuickDraw.h"

struct GDevice {
    Rect gdRect;
    PixMapHandle gdPMap;
};
