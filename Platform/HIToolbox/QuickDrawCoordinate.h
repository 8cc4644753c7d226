#pragma once
// Floating-point coordinates as QuickDraw's 16-bit ones: truncated toward zero, held at the
// ends of the range (a plain conversion of a value outside it is undefined), NaN as 0.
// Private to Platform/.

#include <cmath>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

inline SInt16 quickDrawCoordinate(CGFloat value) {
    if (std::isnan(value)) return 0;
    if (value >= 32767.0f) return 32767;
    if (value <= -32768.0f) return -32768;
    return static_cast<SInt16>(value);
}

inline Rect quickDrawRect(const HIRect& rect) {
    return Rect{quickDrawCoordinate(rect.origin.y), quickDrawCoordinate(rect.origin.x),
                quickDrawCoordinate(rect.origin.y + rect.size.height),
                quickDrawCoordinate(rect.origin.x + rect.size.width)};
}

}  // namespace qvplat
