#pragma once
// QuickDraw rectangles in assertions: compared side by side and printed as (top, left,
// bottom, right).

#include <ostream>

#include "Platform/CoreFoundation/MacTypes.h"

// Found by the assertions through the argument's namespace, the global one.
inline bool operator==(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << ")";
}
