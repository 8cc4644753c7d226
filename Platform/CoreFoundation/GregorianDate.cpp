#include <cmath>

#include "Platform/CoreFoundation/CFTimeZone.h"
#include "Platform/CoreFoundation/CivilDays.h"

namespace {

// Some 2^31 years either side of 2001: further out the year does not fit its field.
constexpr double kFurthest = 6.7e16;

}  // namespace

CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz) {
    using namespace qvplat;
    const double local = at + (tz ? CFTimeZoneGetSecondsFromGMT(tz, at) : 0);
    if (!(std::fabs(local) < kFurthest)) return CFGregorianDate{};
    auto days = static_cast<std::int64_t>(std::floor(local / kSecondsPerDay));
    double secondOfDay = local - static_cast<double>(days) * kSecondsPerDay;
    // A time a hair before midnight can round up to the next day's first second.
    if (secondOfDay >= kSecondsPerDay) {
        secondOfDay -= kSecondsPerDay;
        ++days;
    }
    const CivilDate date = civilFromDays(days + kDaysTo2001);
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>((secondOfDay - hour * 3600) / 60);
    return CFGregorianDate{.year = static_cast<SInt32>(date.year),
                           .month = static_cast<SInt8>(date.month),
                           .day = static_cast<SInt8>(date.day),
                           .hour = static_cast<SInt8>(hour),
                           .minute = static_cast<SInt8>(minute),
                           .second = secondOfDay - hour * 3600 - minute * 60};
}
