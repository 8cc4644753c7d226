#pragma once
// The record behind GDHandle: a graphics device, a screen or an offscreen world's, with the
// pixel map whose depth drawing reads. Private to Platform/.

#include "Platform/Graphics/QuickDraw.h"

struct GDevice {
    Rect gdRect;
    PixMapHandle gdPMap;
};

namespace qvplat {

// The window server sizes the main screen, whose device GetMainDevice answers.
void setMainScreenBounds(const Rect& bounds);

}  // namespace qvplat
