#pragma once
// The status that MemError reports. Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// Records the outcome of a Memory Manager call and returns it.
OSErr setMemError(OSErr status);

}  // namespace qvplat
