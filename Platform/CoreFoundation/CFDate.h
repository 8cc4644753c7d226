#pragma once
// Absolute time (seconds since 2001-01-01 00:00:00 UTC) and dates.

#include "Platform/CoreFoundation/CFBase.h"

typedef const qvplat::Date* CFDateRef;

inline constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

// The time of day on the event loop's clock: a test's virtual clock moves it.
CFAbsoluteTime CFAbsoluteTimeGetCurrent();
CFTypeID CFDateGetTypeID();
CFDateRef CFDateCreate(CFAllocatorRef alloc, CFAbsoluteTime time);
CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date);
CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void* context);
