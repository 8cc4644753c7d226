#pragma once
// Where CFAbsoluteTimeGetCurrent reads the time. Private to Platform/.
//
// The system's calendar clock, unless a source stands in for it: the event manager makes its
// clock the source, so a test's virtual clock moves the time of day along with the event
// loop's time and the timers on it.

#include "Platform/CoreFoundation/CFBase.h"

namespace qvplat {

using CurrentTimeSource = CFAbsoluteTime (*)();

// Null makes the system's calendar clock the source again.
void setCurrentTimeSource(CurrentTimeSource source);
CFAbsoluteTime systemCurrentTime();

}  // namespace qvplat
