#pragma once
// The status that QDError reports. Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

void setQDError(OSErr status);

}  // namespace qvplat
