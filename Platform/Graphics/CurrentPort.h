#pragma once
// The current port and device that drawing calls use. Private to Platform/.

#include "Platform/Graphics/GrafPort.h"

namespace qvplat {

// The current port, or null when there is none.
CGrafPort* currentPort();
// A port going away stops being current; its device too.
void forgetPort(CGrafPort* port);

}  // namespace qvplat
