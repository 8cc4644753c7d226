#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;
using cgtest::kBlue;
using cgtest::kClear;
using cgtest::kGreen;
using cgtest::kRed;
using cgtest::kWhite;
using cgtest::Pixel;

TEST(CGContextFillRect, PaintsInsideTheRectangleAndNothingOutside) {
    Bitmap bitmap(10, 10);
    CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
    CGContextFillRect(bitmap.context(), CGRectMake(2, 3, 4, 5));
    for (size_t y = 0; y < 10; ++y)
        for (size_t x = 0; x < 10; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(bitmap.at(x, y), inside ? kRed : kClear) << "at (" << x << ", " << y << ")";
        }
}

TEST(CGBitmapContext, OriginIsTheBottomLeftCorner) {
    Bitmap bitmap(8, 8);
    CGContextSetRGBFillColor(bitmap.context(), 0, 0, 1, 1);
    CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(bitmap.row(0, 7), kBlue) << "user (0, 0) is the bottom row's first pixel";
    EXPECT_EQ(bitmap.row(0, 0), kClear);
}

TEST(CGContextStrokeRect, LineOfWidthTwoCentredOnTheEdges) {
    Bitmap bitmap(12, 12);
    CGContextSetRGBStrokeColor(bitmap.context(), 0, 1, 0, 1);
    CGContextSetLineWidth(bitmap.context(), 2);
    CGContextStrokeRect(bitmap.context(), CGRectMake(2, 2, 8, 8));
    // The outline runs from 1 to 3 and from 9 to 11 on each axis: a 10 x 10 square less the
    // 6 x 6 inside.
    EXPECT_EQ(bitmap.count(kGreen), 100u - 36u);
    EXPECT_EQ(bitmap.at(1, 5), kGreen);
    EXPECT_EQ(bitmap.at(10, 5), kGreen);
    EXPECT_EQ(bitmap.at(5, 5), kClear) << "the inside stays unpainted";
    EXPECT_EQ(bitmap.at(0, 5), kClear);
}

TEST(CGContextStrokeRectWithWidth, UsesTheWidthOnceAndKeepsTheLineWidth) {
    Bitmap bitmap(12, 12);
    CGContextSetRGBStrokeColor(bitmap.context(), 0, 1, 0, 1);
    CGContextStrokeRectWithWidth(bitmap.context(), CGRectMake(2, 2, 8, 8), 2);
    EXPECT_EQ(bitmap.count(kGreen), 64u);
    bitmap.paint(0, 0, 0);
    CGContextStrokeRect(bitmap.context(), CGRectMake(2.5, 2.5, 7, 7));
    EXPECT_EQ(bitmap.count(kGreen), 28u) << "the default width 1 is back: a 1-pixel outline";
}

TEST(CGContextAddArc, FullCircleCoversItsRadiusAndNoMore) {
    Bitmap bitmap(21, 21);
    CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
    CGContextAddArc(bitmap.context(), 10.5, 10.5, 8, 0, 2 * std::numbers::pi, 0);
    CGContextFillPath(bitmap.context());
    EXPECT_EQ(bitmap.at(10, 17), kRed) << "7 above the centre";
    EXPECT_EQ(bitmap.at(3, 10), kRed) << "7 left of the centre";
    EXPECT_EQ(bitmap.at(10, 19), kClear) << "9 above the centre";
    EXPECT_EQ(bitmap.at(17, 17), kClear) << "towards the square's corner, 9.9 away";
    double area = std::numbers::pi * 64;
    double painted = static_cast<double>(bitmap.covered());
    EXPECT_NEAR(painted, area, area * 0.05) << "pixels inside a circle of radius 8";
}

TEST(CGContextAddArc, QuarterArcDirectionFollowsTheClockwiseFlag) {
    struct Case {
        const char* label;
        int clockwise;
        size_t x, y;  // a point the pie slice must cover
        size_t emptyX, emptyY;
    };
    // From angle 0 to pi/2 about (10, 10), y up: counterclockwise sweeps the upper right
    // quarter, clockwise the other three.
    const Case cases[] = {
        {"counterclockwise", 0, 14, 14, 5, 5},
        {"clockwise", 1, 5, 5, 14, 14},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(20, 20);
        CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
        CGContextMoveToPoint(bitmap.context(), 10, 10);
        CGContextAddArc(bitmap.context(), 10, 10, 8, 0, std::numbers::pi / 2, c.clockwise);
        CGContextClosePath(bitmap.context());
        CGContextFillPath(bitmap.context());
        EXPECT_EQ(bitmap.at(c.x, c.y), kRed) << c.label;
        EXPECT_EQ(bitmap.at(c.emptyX, c.emptyY), kClear) << c.label;
    }
}

TEST(CGContextAddArcToPoint, RoundsTheCornerWithTheRadius) {
    Bitmap bitmap(20, 20);
    CGContext* context = bitmap.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    // A square of side 16 with its upper right corner rounded by 8.
    CGContextMoveToPoint(context, 2, 2);
    CGContextAddLineToPoint(context, 2, 18);
    CGContextAddArcToPoint(context, 18, 18, 18, 2, 8);
    CGContextAddLineToPoint(context, 18, 2);
    CGContextClosePath(context);
    CGContextFillPath(context);
    EXPECT_EQ(bitmap.at(3, 16), kRed) << "the upper left corner stays square";
    EXPECT_EQ(bitmap.at(16, 16), kClear) << "outside the rounding, inside the square";
    EXPECT_EQ(bitmap.at(14, 14), kRed) << "inside the rounding's circle about (10, 10)";
    EXPECT_EQ(bitmap.at(9, 17), kRed) << "the top edge up to where the arc begins";
    EXPECT_NEAR(static_cast<double>(bitmap.covered()), 256 - 64 * (1 - std::numbers::pi / 4), 3)
        << "the square less the rounding's share of the corner's 8 x 8";
}

TEST(CGContextDrawPath, EachModePaintsItsParts) {
    struct Case {
        const char* label;
        CGPathDrawingMode mode;
        Pixel inner, ring, outline;
    };
    // Two nested squares: the inner one (6...10) a hole under the even-odd rule; the outer
    // one's outline (stroked, width 2) covers 1...3.
    const Case cases[] = {
        {"fill", kCGPathFill, kRed, kRed, kClear},
        {"even-odd fill", kCGPathEOFill, kClear, kRed, kClear},
        {"stroke", kCGPathStroke, kClear, kClear, kBlue},
        {"fill and stroke", kCGPathFillStroke, kRed, kRed, kBlue},
        {"even-odd fill and stroke", kCGPathEOFillStroke, kClear, kRed, kBlue},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(16, 16);
        CGContext* context = bitmap.context();
        CGContextSetRGBFillColor(context, 1, 0, 0, 1);
        CGContextSetRGBStrokeColor(context, 0, 0, 1, 1);
        CGContextSetLineWidth(context, 2);
        CGContextAddRect(context, CGRectMake(2, 2, 12, 12));
        CGContextAddRect(context, CGRectMake(6, 6, 4, 4));
        CGContextDrawPath(context, c.mode);
        EXPECT_EQ(bitmap.at(8, 8), c.inner) << c.label;
        EXPECT_EQ(bitmap.at(4, 8), c.ring) << c.label;
        EXPECT_EQ(bitmap.at(1, 8), c.outline) << c.label;
        EXPECT_TRUE(CGContextIsPathEmpty(context)) << c.label << " empties the path";
    }
}

TEST(CGContextFillRect, LeavesTheCurrentPathAlone) {
    Bitmap bitmap(10, 10);
    CGContext* context = bitmap.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextAddRect(context, CGRectMake(0, 0, 2, 2));
    CGContextFillRect(context, CGRectMake(8, 8, 2, 2));
    CGContextSetRGBFillColor(context, 0, 0, 1, 1);
    CGContextFillPath(context);
    EXPECT_EQ(bitmap.at(0, 0), kBlue) << "the path built before was still there to fill";
    EXPECT_EQ(bitmap.at(9, 9), kRed) << "the rectangle was not added to the path";
}

TEST(CGContextClearRect, MakesThePixelsTransparent) {
    Bitmap bitmap(10, 10);
    bitmap.paint(1, 1, 1);
    CGContextClearRect(bitmap.context(), CGRectMake(0, 0, 5, 10));
    EXPECT_EQ(bitmap.count(kClear), 50u);
    EXPECT_EQ(bitmap.at(7, 3), kWhite);
}

TEST(CGContextSetAlpha, MultipliesTheFillColour) {
    Bitmap bitmap(4, 4);
    CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
    CGContextSetAlpha(bitmap.context(), 0.5);
    CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 4, 4));
    Pixel pixel = bitmap.at(1, 1);
    EXPECT_NEAR(static_cast<int>(pixel.argb >> 24), 128, 1) << "half-transparent red";
    EXPECT_NEAR(static_cast<int>(pixel.argb >> 16 & 0xFF), 128, 1) << "premultiplied";
}

TEST(CGContextSetRGBFillColor, ComponentsOutsideTheUnitAreClamped) {
    Bitmap bitmap(2, 2);
    CGContextSetRGBFillColor(bitmap.context(), 2, -1, 0, 7);
    CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 2, 2));
    EXPECT_EQ(bitmap.at(0, 0), kRed);
}

TEST(CGContextSetLineCap, SquareCapsReachHalfTheWidthPastTheEnds) {
    const struct {
        const char* label;
        CGLineCap cap;
        size_t minCovered, maxCovered;
    } cases[] = {
        {"butt", kCGLineCapButt, 12, 12},
        {"square", kCGLineCapSquare, 16, 16},
        {"round", kCGLineCapRound, 13, 16},  // 12 plus two half discs of radius 1
    };
    for (const auto& c : cases) {
        Bitmap bitmap(10, 10);
        CGContext* context = bitmap.context();
        CGContextSetRGBStrokeColor(context, 1, 0, 0, 1);
        CGContextSetLineWidth(context, 2);
        CGContextSetLineCap(context, c.cap);
        CGContextMoveToPoint(context, 2, 5);
        CGContextAddLineToPoint(context, 8, 5);
        CGContextStrokePath(context);
        EXPECT_GE(bitmap.covered(), c.minCovered) << c.label;
        EXPECT_LE(bitmap.covered(), c.maxCovered) << c.label;
    }
}

TEST(CGContextSetLineJoin, MiterFillsTheOuterCornerAndBevelCutsIt) {
    const struct {
        const char* label;
        CGLineJoin join;
        Pixel corner;
    } cases[] = {
        {"miter", kCGLineJoinMiter, kRed},
        {"bevel", kCGLineJoinBevel, kClear},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(12, 12);
        CGContext* context = bitmap.context();
        CGContextSetRGBStrokeColor(context, 1, 0, 0, 1);
        CGContextSetLineWidth(context, 4);
        CGContextSetLineJoin(context, c.join);
        CGContextMoveToPoint(context, 2, 2);
        CGContextAddLineToPoint(context, 8, 2);
        CGContextAddLineToPoint(context, 8, 8);
        CGContextStrokePath(context);
        EXPECT_EQ(bitmap.at(9, 0), c.corner) << c.label << ": the outer corner's pixel";
        EXPECT_EQ(bitmap.at(7, 1), kRed) << c.label;
    }
}

}  // namespace
