#include "Platform/CoreFoundation/PropertyListDate.h"

#include <cmath>
#include <cstdio>

#include "Platform/CoreFoundation/CivilDays.h"

namespace qvplat {
namespace {

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned daysInMonth(std::int64_t year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `width` digits at text[at]; nothing when any is not a digit.
std::optional<unsigned> digits(std::string_view text, std::size_t at, std::size_t width) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<CFAbsoluteTime> parsePropertyListDate(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    }
    auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59)
        return std::nullopt;
    const std::int64_t days = daysFromCivil(*year, *month, *day) - kDaysTo2001;
    const std::int64_t seconds = days * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
    return static_cast<CFAbsoluteTime>(seconds);
}

std::optional<std::string> formatPropertyListDate(CFAbsoluteTime time) {
    // Year 10000 begins 252,423,993,600 s after 2001; year 0 begins 63,145,526,400 s before.
    constexpr double kEarliest = -63145526400.0;
    constexpr double kPastLatest = 252423993600.0;
    if (!std::isfinite(time) || time < kEarliest || time >= kPastLatest) return std::nullopt;
    const auto seconds = static_cast<std::int64_t>(std::floor(time));
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t secondOfDay = seconds % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const CivilDate date = civilFromDays(days + kDaysTo2001);
    char text[64];  // room for any 64-bit year
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(date.year), date.month, date.day,
                  static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return std::string(text);
}

}  // namespace qvplat
