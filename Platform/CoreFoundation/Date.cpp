#include "Platform/CoreFoundation/Date.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qvplat {

bool Date::equals(const Object& other) const {
    return time_ == static_cast<const Date&>(other).time_;
}

CFHashCode Date::hash() const {
    // 0.0 and -0.0 are the same moment.
    double time = time_ == 0 ? 0.0 : time_;
    CFHashCode bits;
    std::memcpy(&bits, &time, sizeof bits);
    return bits ^ (bits >> 29);
}

std::u16string Date::description() const {
    char text[96];
    double seconds = std::floor(time_ + kCFAbsoluteTimeIntervalSince1970);
    std::tm utc{};
    bool known = std::isfinite(seconds) && std::fabs(seconds) < 1e15;
    std::time_t since1970 = known ? static_cast<std::time_t>(seconds) : 0;
    if (known && gmtime_r(&since1970, &utc)) {
        char when[48];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S +0000", &utc);
        std::snprintf(text, sizeof text, "{time = %.6f, %s}", time_, when);
    } else {
        std::snprintf(text, sizeof text, "{time = %g}", time_);
    }
    return Object::description() + std::u16string(text, text + std::strlen(text));
}

}  // namespace qvplat

using qvplat::Date;

CFTypeID CFDateGetTypeID() { return Date::kTypeID; }

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime time) { return Date::create(time); }

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date) {
    const Date* object = qvplat::objectCast<Date>(date);
    return object ? object->time() : 0;
}

CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void*) {
    CFAbsoluteTime left = CFDateGetAbsoluteTime(a);
    CFAbsoluteTime right = CFDateGetAbsoluteTime(b);
    if (left < right) return kCFCompareLessThan;
    return right < left ? kCFCompareGreaterThan : kCFCompareEqualTo;
}
