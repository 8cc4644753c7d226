#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Windows/QV_WindowCoordinates.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using windowtest::OwnedWindow;
using windowtest::rect;

class QV_WindowCoordinatesTest : public eventtest::EventsTest {};

std::string show(const CGRect& r) {
    return "{" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + " / " +
           std::to_string(r.size.width) + " x " + std::to_string(r.size.height) + "}";
}

using PointConversion = Boolean (*)(CGPoint*, WindowRef);
using RectConversion = Boolean (*)(CGRect*, WindowRef);

struct Conversion {
    const char* label;
    PointConversion point;
    RectConversion rect;
    // The rectangle (10.5, 20) 30 x 40 after the conversion, for a window whose structure's
    // top-left corner is (100, 78).
    CGRect expected;
};

const Conversion kConversions[] = {
    {"to global", QV_ConvertWindowPointToGlobal, QV_ConvertWindowRectToGlobal,
     CGRectMake(110.5f, 98, 30, 40)},
    {"to window", QV_ConvertGlobalPointToWindow, QV_ConvertGlobalRectToWindow,
     CGRectMake(-89.5f, -58, 30, 40)},
};

TEST_F(QV_WindowCoordinatesTest, ConversionsOffsetByTheStructuresTopLeftCorner) {
    // A document window's title bar puts the structure 22 points above the content.
    OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                       rect(100, 100, 400, 500));
    for (const Conversion& c : kConversions) {
        CGRect r = CGRectMake(10.5f, 20, 30, 40);
        EXPECT_TRUE(c.rect(&r, window)) << c.label;
        EXPECT_EQ(show(r), show(c.expected)) << c.label;
        CGPoint p{10.5f, 20};
        EXPECT_TRUE(c.point(&p, window)) << c.label;
        EXPECT_EQ(show(CGRect{p, {30, 40}}), show(c.expected)) << c.label << " (point)";
    }
}

TEST_F(QV_WindowCoordinatesTest, WithoutAPointerOrReadableBoundsNothingChanges) {
    OwnedWindow window;
    WindowRef disposed = nullptr;
    {
        OwnedWindow gone;
        disposed = gone;
        CFRetain(disposed);  // the record outlives its disposal
    }
    const CGRect sentinel = CGRectMake(-7, -7, -7, -7);
    for (const Conversion& c : kConversions) {
        struct Case {
            const char* label;
            WindowRef window;
        };
        for (const Case& w : {Case{"no window", nullptr}, Case{"a disposed window", disposed}}) {
            CGRect r = sentinel;
            CGPoint p = sentinel.origin;
            EXPECT_FALSE(c.rect(&r, w.window)) << c.label << ", " << w.label;
            EXPECT_FALSE(c.point(&p, w.window)) << c.label << ", " << w.label;
            EXPECT_EQ(show(r), show(sentinel)) << c.label << ", " << w.label;
            EXPECT_EQ(show(CGRect{p, sentinel.size}), show(sentinel)) << c.label << ", " << w.label;
        }
        EXPECT_FALSE(c.rect(nullptr, window)) << c.label;
        EXPECT_FALSE(c.point(nullptr, window)) << c.label;
    }
    CFRelease(disposed);
}

}  // namespace
