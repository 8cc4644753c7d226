#include "Platform/Display/ClickCounter.h"

#include <cstdlib>

namespace qvplat {

bool ClickCounter::continues(Point where, Nanoseconds when) const {
    return count_ > 0 && when >= releasedAt_ && when - releasedAt_ <= kDoubleClickInterval &&
           std::abs(where.h - place_.h) <= kDoubleClickDistance &&
           std::abs(where.v - place_.v) <= kDoubleClickDistance;
}

UInt32 ClickCounter::press(Point where, Nanoseconds when) {
    count_ = continues(where, when) ? count_ + 1 : 1;
    place_ = where;
    return count_;
}

}  // namespace qvplat
