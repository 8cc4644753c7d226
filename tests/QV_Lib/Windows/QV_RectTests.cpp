#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "QV_Lib/Windows/QV_Rect.h"

namespace {

std::string show(const Rect& r) {
    return "{top " + std::to_string(r.top) + ", left " + std::to_string(r.left) + ", bottom " +
           std::to_string(r.bottom) + ", right " + std::to_string(r.right) + "}";
}

std::string show(const CGRect& r) {
    return "{" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + " / " +
           std::to_string(r.size.width) + " x " + std::to_string(r.size.height) + "}";
}

TEST(QV_Rect, ConversionToQuickDrawTakesTheSidesAndTruncatesTowardZero) {
    constexpr CGFloat kHuge = 1e9f;
    struct Case {
        const char* label;
        QV_Rect rect;
        Rect expected;
    };
    const Case cases[] = {
        {"whole numbers", QV_Rect(10, 20, 30, 40), Rect{20, 10, 60, 40}},
        {"fractions on both sides of zero", QV_Rect(1.9f, -1.9f, 10, 10), Rect{-1, 1, 8, 11}},
        {"negative size swaps the sides", QV_Rect(50, 60, -20, -30), Rect{30, 30, 60, 50}},
        {"beyond 16 bits is held at the range's ends", QV_Rect(-kHuge, 0, 2 * kHuge, kHuge),
         Rect{0, -32768, 32767, 32767}},
        {"not a number is zero", QV_Rect(std::numeric_limits<CGFloat>::quiet_NaN(), 5, 1, 1),
         Rect{5, 0, 6, 0}},
    };
    for (const Case& c : cases) {
        Rect converted = c.rect;
        EXPECT_EQ(show(converted), show(c.expected)) << c.label;
    }
}

TEST(QV_Rect, QuickDrawRectangleBecomesOriginAndSize) {
    QV_Rect rect(Rect{.top = -5, .left = 7, .bottom = 20, .right = 10});
    EXPECT_EQ(show(rect), show(CGRectMake(7, -5, 3, 25)));
    EXPECT_EQ(show(Rect(rect)), show(Rect{-5, 7, 20, 10})) << "the round trip should be exact";
}

TEST(QV_Rect, OperationsMoveAndResizeAsDescribed) {
    struct Case {
        const char* label;
        void (*apply)(QV_Rect&);
        CGRect expected;
    };
    const Case cases[] = {
        {"MoveBy", [](QV_Rect& r) { r.MoveBy(-3, 4.5f); }, CGRectMake(7, 24.5f, 30, 40)},
        {"SetAroundCenter", [](QV_Rect& r) { r.SetAroundCenter(100, 50, 20, 11); },
         CGRectMake(90, 44.5f, 20, 11)},
        {"Inset", [](QV_Rect& r) { r.Inset(5, 10); }, CGRectMake(15, 30, 20, 20)},
        {"Inset outwards", [](QV_Rect& r) { r.Inset(-1, -2); }, CGRectMake(9, 18, 32, 44)},
    };
    for (const Case& c : cases) {
        QV_Rect rect(10, 20, 30, 40);
        c.apply(rect);
        EXPECT_EQ(show(rect), show(c.expected)) << c.label;
    }
}

TEST(QV_Rect, InsetPastTheMiddleLeavesTheNullRectangle) {
    QV_Rect rect(0, 0, 10, 10);
    rect.Inset(6, 1);
    EXPECT_TRUE(CGRectIsNull(rect)) << "got " << show(rect);
    QV_Rect flipped(10, 10, -10, -10);
    flipped.Inset(2, 2);
    EXPECT_EQ(show(flipped), show(CGRectMake(2, 2, 6, 6))) << "the rectangle is standardized";
}

TEST(QV_Rect, CenterIsTheMiddleOfBothAxes) {
    CGPoint center = QV_Rect(10, 20, 30, -40).Center();
    EXPECT_EQ(center.x, 25);
    EXPECT_EQ(center.y, 0);
}

}  // namespace
