// The status of the last QuickDraw call that reports one.

#include "Platform/Graphics/QDStatus.h"
#include "Platform/Graphics/QuickDraw.h"

namespace {

OSErr gLastStatus = noErr;

}  // namespace

namespace qvplat {

void setQDError(OSErr status) { gLastStatus = status; }

}  // namespace qvplat

OSErr QDError() { return gLastStatus; }
