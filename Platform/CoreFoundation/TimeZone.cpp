#include "Platform/CoreFoundation/TimeZone.h"

#include <cmath>
#include <string>

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CivilDays.h"
#include "Platform/CoreFoundation/IcuI18n.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

std::u16string identifier(const UCalendar* zone) {
    UChar id[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = IcuI18n::the().zoneID(zone, id, 128, &status);
    if (U_FAILURE(status)) return {};
    return std::u16string(id, static_cast<std::size_t>(length));
}

OwnedCalendar openZone(std::u16string_view id) {
    UErrorCode status = U_ZERO_ERROR;
    OwnedCalendar zone(IcuI18n::the().openCalendar(id.data(), static_cast<int32_t>(id.size()), "",
                                                   UCAL_GREGORIAN, &status));
    return U_SUCCESS(status) ? std::move(zone) : nullptr;
}

// The system's zone once found; kept until reset.
Owned<CFTimeZoneRef>& systemZone() {
    static Owned<CFTimeZoneRef> zone;
    return zone;
}

}  // namespace

TimeZone* TimeZone::createHost() {
    UChar id[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = IcuI18n::the().hostZoneID(id, 128, &status);
    const std::u16string_view host(id, U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    // ICU answers its unknown zone when the setting names nothing it can read.
    OwnedCalendar zone = host.empty() || host == u"Etc/Unknown" ? nullptr : openZone(host);
    if (!zone) zone = openZone(u"GMT");
    return new TimeZone(std::move(zone));
}

TimeZone::TimeZone(OwnedCalendar zone)
    : Object(kTypeID), zone_(std::move(zone)), name_(String::create(identifier(zone_.get()))) {}

TimeZone::~TimeZone() = default;

CFTimeInterval TimeZone::secondsFromGMT(CFAbsoluteTime at) const {
    const IcuI18n& icu = IcuI18n::the();
    const UDate millis = (at + kCFAbsoluteTimeIntervalSince1970) * 1000.0;
    UErrorCode status = U_ZERO_ERROR;
    icu.setMillis(zone_.get(), millis, &status);
    const int32_t raw = icu.field(zone_.get(), UCAL_ZONE_OFFSET, &status);
    const int32_t summer = icu.field(zone_.get(), UCAL_DST_OFFSET, &status);
    if (U_FAILURE(status)) return 0;
    return (raw + summer) / 1000.0;
}

bool TimeZone::equals(const Object& other) const {
    return IcuI18n::the().equivalent(zone_.get(), static_cast<const TimeZone&>(other).zone_.get());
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
