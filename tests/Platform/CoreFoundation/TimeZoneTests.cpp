#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Support/Platform/CoreFoundation/ScopedTimeZone.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using Zone = qvplat::Owned<CFTimeZoneRef>;

std::string nameOf(CFTimeZoneRef zone) { return qvplat::String::toUTF8(CFTimeZoneGetName(zone)); }

// 2027-01-15 12:00:00 and 2027-07-15 12:00:00 GMT.
constexpr CFAbsoluteTime kJanuary2027 = 821707200;
constexpr CFAbsoluteTime kJuly2027 = 837345600;

TEST(CFTimeZone, SystemZoneIsTheOneTZNamesUntilReset) {
    ScopedTimeZone tokyo("Asia/Tokyo");
    Zone first(CFTimeZoneCopySystem());
    EXPECT_EQ(nameOf(first.get()), "Asia/Tokyo");
    EXPECT_EQ(CFGetTypeID(first.get()), CFTimeZoneGetTypeID());
    EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(first.get(), kJanuary2027), 9 * 3600);

    setenv("TZ", "America/New_York", 1);
    Zone kept(CFTimeZoneCopySystem());
    EXPECT_EQ(kept.get(), first.get()) << "the zone found is kept";
    CFTimeZoneResetSystem();
    Zone again(CFTimeZoneCopySystem());
    EXPECT_EQ(nameOf(again.get()), "America/New_York");
    EXPECT_EQ(nameOf(first.get()), "Asia/Tokyo") << "a copy outlives the reset";
}

TEST(CFTimeZone, OffsetFollowsSummerTime) {
    ScopedTimeZone newYork("America/New_York");
    Zone zone(CFTimeZoneCopySystem());
    EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone.get(), kJanuary2027), -5 * 3600);
    EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone.get(), kJuly2027), -4 * 3600);
}

TEST(CFTimeZone, ANonZoneAnswersNothing) {
    CFStringRef notAZone = CFSTR("Asia/Tokyo");
    EXPECT_EQ(CFTimeZoneGetName(reinterpret_cast<CFTimeZoneRef>(notAZone)), nullptr);
    EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(nullptr, kJuly2027), 0);
}

struct DateCase {
    const char* label;
    const char* zone;  // the system's; null: none given
    CFAbsoluteTime at;
    CFGregorianDate expected;
};

const DateCase kDateCases[] = {
    {"the origin", nullptr, 0, {2001, 1, 1, 0, 0, 0}},
    {"a quarter second before it", nullptr, -0.25, {2000, 12, 31, 23, 59, 59.75}},
    {"a leap day in Tokyo", "Asia/Tokyo", 730900800, {2024, 2, 29, 21, 0, 0}},
    {"New York in winter", "America/New_York", kJanuary2027, {2027, 1, 15, 7, 0, 0}},
    {"New York in summer", "America/New_York", kJuly2027, {2027, 7, 15, 8, 0, 0}},
    {"the fraction of a second", nullptr, 3661.5, {2001, 1, 1, 1, 1, 1.5}},
    {"a year before the common era", nullptr, -63177148800.0, {-2, 12, 31, 0, 0, 0}},
    {"a time that is no number", nullptr, NAN, {}},
};

TEST(CFAbsoluteTimeGetGregorianDate, GivesTheDateAndTimeOfDayInTheZone) {
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(c.label);
        // A null zone is GMT whatever the system's.
        ScopedTimeZone setting(c.zone ? c.zone : "Asia/Tokyo");
        Zone zone(c.zone ? CFTimeZoneCopySystem() : nullptr);
        const CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(c.at, zone.get());
        EXPECT_EQ(date.year, c.expected.year);
        EXPECT_EQ(date.month, c.expected.month);
        EXPECT_EQ(date.day, c.expected.day);
        EXPECT_EQ(date.hour, c.expected.hour);
        EXPECT_EQ(date.minute, c.expected.minute);
        EXPECT_DOUBLE_EQ(date.second, c.expected.second);
    }
}

}  // namespace
