#pragma once
// A person's timing as the platform assumes it: how fast the caret blinks and how soon a
// second click must follow the first to make a double click. Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// In ticks (sixtieths of a second).
inline constexpr UInt32 kCaretBlinkTicks = 30;
inline constexpr UInt32 kDoubleClickTicks = 30;

}  // namespace qvplat
