#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;
using Date = Owned<CFDateRef>;

Date date(CFAbsoluteTime time) { return Date(CFDateCreate(nullptr, time)); }

TEST(CFAbsoluteTime, CountsSecondsSince2001InUTC) {
    CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    double expected = static_cast<double>(std::time(nullptr)) - 978307200.0;
    EXPECT_NEAR(now, expected, 2.0);
}

TEST(CFDate, KeepsItsTimeAndComparesByIt) {
    struct Case {
        CFAbsoluteTime left;
        CFAbsoluteTime right;
        CFComparisonResult order;
    };
    const Case cases[] = {
        {0, 0, kCFCompareEqualTo},
        {-1.5, 0, kCFCompareLessThan},
        {819651600.25, 819651600.0, kCFCompareGreaterThan},
        {0.0, -0.0, kCFCompareEqualTo},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        Date left = date(c.left);
        Date right = date(c.right);
        EXPECT_EQ(CFGetTypeID(left.get()), CFDateGetTypeID());
        EXPECT_EQ(CFDateGetAbsoluteTime(left.get()), c.left);
        EXPECT_EQ(CFDateCompare(left.get(), right.get(), nullptr), c.order)
            << c.left << " vs " << c.right;
        EXPECT_EQ(CFEqual(left.get(), right.get()), c.order == kCFCompareEqualTo);
        if (c.order == kCFCompareEqualTo) {
            EXPECT_EQ(CFHash(left.get()), CFHash(right.get()));
        }
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFDate, DescriptionShowsTheMomentInUTC) {
    struct Case {
        CFAbsoluteTime time;
        const char* shown;
    };
    const Case cases[] = {
        {0, "2001-01-01 00:00:00 +0000"},
        {819651600, "2026-12-22 17:00:00 +0000"},
        {-0.5, "2000-12-31 23:59:59 +0000"},
    };
    for (const Case& c : cases) {
        Owned<CFStringRef> text(CFCopyDescription(date(c.time).get()));
        std::string description = qvplat::String::toUTF8(text.get());
        EXPECT_EQ(description.rfind("<CFDate 0x", 0), 0u) << description;
        EXPECT_NE(description.find(c.shown), std::string::npos) << description;
    }
}

}  // namespace
