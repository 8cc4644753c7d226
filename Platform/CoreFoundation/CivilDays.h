#pragma once
// Days of the proleptic Gregorian calendar counted from 1970-01-01, both ways, for any 64-bit
// year (H. Hinnant's days_from_civil and civil_from_days). Private to Platform/.

#include <cstdint>

namespace qvplat {

// Days from 1970-01-01 to 2001-01-01, the origin of absolute time.
inline constexpr std::int64_t kDaysTo2001 = 11323;
inline constexpr std::int64_t kSecondsPerDay = 86400;

struct CivilDate {
    std::int64_t year;
    unsigned month;  // 1 to 12
    unsigned day;    // 1 to 31
};

std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day);
CivilDate civilFromDays(std::int64_t days);

}  // namespace qvplat
