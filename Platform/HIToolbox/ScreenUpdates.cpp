#include "Platform/HIToolbox/ScreenUpdates.h"

#include "Platform/HIToolbox/MacWindows.h"

namespace qvplat {
namespace {

int& disabledCount() {
    static int count = 0;
    return count;
}

}  // namespace

bool screenUpdatesDisabled() { return disabledCount() > 0; }

}  // namespace qvplat

OSStatus DisableScreenUpdates() {
    ++qvplat::disabledCount();
    return noErr;
}

// An unmatched call changes nothing.
OSStatus EnableScreenUpdates() {
    if (qvplat::disabledCount() > 0) --qvplat::disabledCount();
    return noErr;
}
