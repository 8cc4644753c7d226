#pragma once
// Time zones and Gregorian dates: the zone the system runs in, its offset from GMT at a time,
// and the calendar date and time of day of an absolute time in a zone.

#include "Platform/CoreFoundation/CFBase.h"

namespace qvplat {
class TimeZone;
}  // namespace qvplat

typedef const qvplat::TimeZone* CFTimeZoneRef;

struct CFGregorianDate {
    SInt32 year;
    SInt8 month;    // 1 to 12
    SInt8 day;      // 1 to 31
    SInt8 hour;     // 0 to 23
    SInt8 minute;   // 0 to 59
    double second;  // 0 up to 60, with its fraction
};

CFTypeID CFTimeZoneGetTypeID();
// The zone the process runs in: the one TZ names, else the system's setting, GMT when neither
// names a zone. It is found once and kept until CFTimeZoneResetSystem.
CFTimeZoneRef CFTimeZoneCopySystem();
// Forgets the zone found, so that the next CFTimeZoneCopySystem looks again.
void CFTimeZoneResetSystem();
// The zone's identifier ("Asia/Tokyo"); borrowed.
CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz);
// Seconds east of GMT at that time, summer time included.
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at);
// The date and time of day in the zone, in the proleptic Gregorian calendar; a null zone is
// GMT.
CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz);
