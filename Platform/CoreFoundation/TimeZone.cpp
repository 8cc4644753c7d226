#include "Platform/CoreFoundation/TimeZone.h"

#include <unicode/timezone.h>

#include <cmath>

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CivilDays.h"
#include "Platform/CoreFoundation/IcuI18n.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

std::u16string identifier(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return std::u16string(id.getBuffer(), static_cast<std::size_t>(id.length()));
}

// The system's zone once found; kept until reset.
Owned<CFTimeZoneRef>& systemZone() {
    static Owned<CFTimeZoneRef> zone;
    return zone;
}

}  // namespace

TimeZone* TimeZone::createHost() {
    std::unique_ptr<icu::TimeZone> zone(IcuI18n::the().detectHostTimeZone());
    // ICU answers its unknown zone when the setting names nothing it can read.
    if (!zone || identifier(*zone) == u"Etc/Unknown") {
        zone.reset(IcuI18n::the().createTimeZone("GMT"));
    }
    return new TimeZone(std::move(zone));
}

TimeZone::TimeZone(std::unique_ptr<icu::TimeZone> zone)
    : Object(kTypeID), zone_(std::move(zone)), name_(String::create(identifier(*zone_))) {}

TimeZone::~TimeZone() = default;

CFTimeInterval TimeZone::secondsFromGMT(CFAbsoluteTime at) const {
    const UDate millis = (at + kCFAbsoluteTimeIntervalSince1970) * 1000.0;
    int32_t raw = 0;
    int32_t summer = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(millis, false, raw, summer, status);
    if (U_FAILURE(status)) return 0;
    return (raw + summer) / 1000.0;
}

bool TimeZone::equals(const Object& other) const {
    return *zone_ == *static_cast<const TimeZone&>(other).zone_;
}

CFHashCode TimeZone::hash() const { return CFHash(name_.get()); }

std::u16string TimeZone::description() const {
    return Object::description() + u" " + std::u16string(String::view(name_.get()));
}

}  // namespace qvplat

using qvplat::TimeZone;

CFTypeID CFTimeZoneGetTypeID() { return TimeZone::kTypeID; }

CFTimeZoneRef CFTimeZoneCopySystem() {
    qvplat::Owned<CFTimeZoneRef>& zone = qvplat::systemZone();
    if (!zone) zone = qvplat::Owned<CFTimeZoneRef>(TimeZone::createHost());
    return static_cast<CFTimeZoneRef>(CFRetain(zone.get()));
}

void CFTimeZoneResetSystem() { qvplat::systemZone() = {}; }

CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz) {
    const TimeZone* zone = qvplat::objectCast<TimeZone>(tz);
    return zone ? zone->name() : nullptr;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at) {
    const TimeZone* zone = qvplat::objectCast<TimeZone>(tz);
    return zone ? zone->secondsFromGMT(at) : 0;
}
