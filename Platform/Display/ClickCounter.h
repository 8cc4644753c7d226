#pragma once
// Counting clicks: a press soon after the release before it, near the place of that click,
// continues its count (2 for a double click, 3 for a triple one); any other press starts
// again at 1. Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/Clock.h"
#include "Platform/Events/InputTimes.h"

namespace qvplat {

inline constexpr Nanoseconds kDoubleClickInterval = kDoubleClickTicks * 1'000'000'000LL / 60;
// How far apart, in points along either axis, two presses still count as one place.
inline constexpr short kDoubleClickDistance = 4;

class ClickCounter {
public:
    // The press's click count.
    UInt32 press(Point where, Nanoseconds when);
    void release(Nanoseconds when) { releasedAt_ = when; }
    void reset() { count_ = 0; }

private:
    bool continues(Point where, Nanoseconds when) const;

    UInt32 count_ = 0;
    Point place_{};
    Nanoseconds releasedAt_ = 0;
};

}  // namespace qvplat
