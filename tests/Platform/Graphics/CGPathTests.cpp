#include <gtest/gtest.h>

#include <numbers>

#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;
using cgtest::kClear;
using cgtest::kRed;

void expectRect(CGRect actual, CGRect expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-4) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-4) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4) << what;
}

TEST(CGPath, NewPathIsEmptyWithTheNullBoundingBox) {
    CGMutablePathRef path = CGPathCreateMutable();
    EXPECT_TRUE(CGPathIsEmpty(path));
    EXPECT_TRUE(CGRectIsNull(CGPathGetBoundingBox(path)));
    CGPathMoveToPoint(path, nullptr, 1, 2);
    EXPECT_FALSE(CGPathIsEmpty(path));
    EXPECT_EQ(CFGetTypeID(path), CGPathGetTypeID());
    CGPathRelease(path);
}

TEST(CGPathGetBoundingBox, HoldsLinesArcsAndTransformedRectangles) {
    const struct {
        const char* label;
        void (*build)(CGMutablePathRef);
        CGRect expected;
    } cases[] = {
        {"lines",
         [](CGMutablePathRef p) {
             CGPathMoveToPoint(p, nullptr, 1, 2);
             CGPathAddLineToPoint(p, nullptr, 5, -3);
             CGPathCloseSubpath(p);
         },
         CGRectMake(1, -3, 4, 5)},
        {"full circle",
         [](CGMutablePathRef p) {
             CGPathAddArc(p, nullptr, 10, 10, 4, 0, 2 * std::numbers::pi, false);
         },
         CGRectMake(6, 6, 8, 8)},
        {"rectangle under a translation and scale",
         [](CGMutablePathRef p) {
             CGAffineTransform t =
                 CGAffineTransformScale(CGAffineTransformMakeTranslation(10, 20), 2, 3);
             CGPathAddRect(p, &t, CGRectMake(1, 1, 2, 2));
         },
         CGRectMake(12, 23, 4, 6)},
        {"ellipse",
         [](CGMutablePathRef p) { CGPathAddEllipseInRect(p, nullptr, CGRectMake(0, 0, 6, 2)); },
         CGRectMake(0, 0, 6, 2)},
    };
    for (const auto& c : cases) {
        CGMutablePathRef path = CGPathCreateMutable();
        c.build(path);
        expectRect(CGPathGetBoundingBox(path), c.expected, c.label);
        CGPathRelease(path);
    }
}

TEST(CGPathAddRect, ATransformWithoutInverseAddsNothing) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGAffineTransform flat = CGAffineTransformMakeScale(1, 0);
    CGPathAddRect(path, &flat, CGRectMake(0, 0, 4, 4));
    EXPECT_TRUE(CGPathIsEmpty(path));
    CGPathAddRect(path, nullptr, CGRectMake(0, 0, 4, 4));
    expectRect(CGPathGetBoundingBox(path), CGRectMake(0, 0, 4, 4), "the next element still adds");
    CGPathRelease(path);
}

TEST(CGContextAddPath, FillsThePathThroughTheContextsTransform) {
    Bitmap bitmap(10, 10);
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 0);
    CGPathAddLineToPoint(path, nullptr, 2, 0);
    CGPathAddLineToPoint(path, nullptr, 2, 2);
    CGPathAddLineToPoint(path, nullptr, 0, 2);
    CGPathCloseSubpath(path);
    CGContextTranslateCTM(bitmap.context(), 4, 6);
    CGContextAddPath(bitmap.context(), path);
    CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
    CGContextFillPath(bitmap.context());
    EXPECT_EQ(bitmap.count(kRed), 4u);
    EXPECT_EQ(bitmap.at(4, 6), kRed);
    EXPECT_EQ(bitmap.at(5, 7), kRed);
    EXPECT_EQ(bitmap.at(0, 0), kClear);
    CGPathRelease(path);
}

TEST(CGContextAddPath, UsesThePathAgainUnchanged) {
    std::size_t before = qvplat::Object::liveCount();
    {
        Bitmap bitmap(8, 8);
        CGMutablePathRef path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, CGRectMake(0, 0, 2, 2));
        for (CGFloat x : {0.0f, 3.0f, 6.0f}) {
            CGContextSaveGState(bitmap.context());
            CGContextTranslateCTM(bitmap.context(), x, 0);
            CGContextAddPath(bitmap.context(), path);
            CGContextRestoreGState(bitmap.context());
        }
        CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
        CGContextFillPath(bitmap.context());
        EXPECT_EQ(bitmap.count(kRed), 12u) << "three squares of four pixels";
        CGPathRetain(path);
        CGPathRelease(path);
        CFRelease(path);
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CGPathAddArcToPoint, RoundsLikeTheContextsCall) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 0);
    CGPathAddArcToPoint(path, nullptr, 10, 0, 10, 10, 4);
    // The arc ends where a circle of radius 4 about (6, 4) touches the line x = 10.
    expectRect(CGPathGetBoundingBox(path), CGRectMake(0, 0, 10, 4), "line and quarter circle");
    CGPathRelease(path);
}

}  // namespace
