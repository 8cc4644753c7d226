#include "Platform/Events/InputTimes.h"

#include "Platform/Events/CarbonEvents.h"

UInt32 GetCaretTime() { return qvplat::kCaretBlinkTicks; }

UInt32 GetDblTime() { return qvplat::kDoubleClickTicks; }
