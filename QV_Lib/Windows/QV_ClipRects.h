#pragma once
// The current port's clip box for Core Graphics drawing in that port: in coordinates whose
// origin is the port's bottom-left corner, y growing upward.

#include "Platform/Graphics/CGGeometry.h"
#include "Platform/Graphics/QuickDraw.h"

// portBounds gives the port's height; null takes the current port's bounds.
CGRect QV_GetClipCGRect(Rect* portBounds);
// The clip box cut to limit first (null: not cut); empty when the two do not meet.
CGRect QV_GetClipCGRectSectRect(Rect* portBounds, Rect* limit);
