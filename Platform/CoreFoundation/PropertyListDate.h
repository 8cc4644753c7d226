#pragma once
// Dates as property lists write them: ISO 8601 in UTC to the second,
// "2026-12-22T17:00:00Z". Private to Platform/.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CFBase.h"

namespace qvplat {

// The absolute time of the text, or nothing when it is not such a date (a field out of
// range, a day the month does not have, another shape).
std::optional<CFAbsoluteTime> parsePropertyListDate(std::string_view text);
// The text of the time, cut to the whole second below it; nothing for a time outside the
// years 0000 to 9999 (they have no four-digit form) or not finite.
std::optional<std::string> formatPropertyListDate(CFAbsoluteTime time);

}  // namespace qvplat
