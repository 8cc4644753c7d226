// Drawings of the kind the framework's drawn views make (a clock face with ticks and a hand
// and its shadow, seven-segment digits), in a view-like flipped space, compared with
// reference images.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "Support/Platform/Graphics/CGExpectedImage.h"

namespace {

using cgtest::Bitmap;

// Origin at the top left, y down, as in a view.
void flipLikeAView(const Bitmap& bitmap) {
    CGContextTranslateCTM(bitmap.context(), 0, static_cast<CGFloat>(bitmap.height()));
    CGContextScaleCTM(bitmap.context(), 1, -1);
}

void strokeRotatedLine(CGContextRef context, CGPoint centre, CGPoint from, CGPoint to,
                       CGFloat angle) {
    CGAffineTransform turn = CGAffineTransformTranslate(
        CGAffineTransformRotate(CGAffineTransformMakeTranslation(centre.x, centre.y), angle),
        -centre.x, -centre.y);
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, &turn, from.x, from.y);
    CGPathAddLineToPoint(path, &turn, to.x, to.y);
    CGContextAddPath(context, path);
    CGContextStrokePath(context);
    CGPathRelease(path);
}

void drawClockFace(CGContextRef context, CGFloat handDegrees = 105) {
    const CGPoint c{32, 32};
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextSetRGBStrokeColor(context, 0.5, 0.5, 0.5, 1);
    CGContextAddArc(context, c.x, c.y, 29.5, 0, 2 * std::numbers::pi, 0);
    CGContextDrawPath(context, kCGPathFillStroke);
    CGContextSetLineWidth(context, 1);
    for (int tick = 0; tick < 12; ++tick)
        strokeRotatedLine(context, c, {c.x, c.y - 26}, {c.x, c.y - 22},
                          static_cast<CGFloat>(tick * std::numbers::pi / 6));
    // The hour hand with a half-grey shadow a unit below.
    const CGFloat angle = static_cast<CGFloat>(handDegrees * std::numbers::pi / 180);
    CGContextSetLineWidth(context, 2);
    CGContextTranslateCTM(context, 0, 1);
    CGContextSetRGBStrokeColor(context, 0.5, 0.5, 0.5, 0.5);
    strokeRotatedLine(context, c, {c.x, c.y - 14}, {c.x, c.y + 2}, angle);
    CGContextTranslateCTM(context, 0, -1);
    CGContextSetRGBStrokeColor(context, 0.298f, 0.184f, 0.694f, 1);
    strokeRotatedLine(context, c, {c.x, c.y - 14}, {c.x, c.y + 2}, angle);
    CGContextSetRGBFillColor(context, 0, 1, 0, 1);
    CGContextAddEllipseInRect(context, CGRectMake(c.x - 3, c.y - 3, 6, 6));
    CGContextFillPath(context);
}

void addHorizontalSegment(CGContextRef context, CGFloat x, CGFloat y) {
    CGContextMoveToPoint(context, x, y + 2);
    CGContextAddLineToPoint(context, x + 2, y + 4);
    CGContextAddLineToPoint(context, x + 28, y + 4);
    CGContextAddLineToPoint(context, x + 30, y + 2);
    CGContextAddLineToPoint(context, x + 28, y);
    CGContextAddLineToPoint(context, x + 2, y);
    CGContextClosePath(context);
}

void addVerticalSegment(CGContextRef context, CGFloat x, CGFloat y) {
    CGContextMoveToPoint(context, x + 2, y);
    CGContextAddLineToPoint(context, x, y + 2);
    CGContextAddLineToPoint(context, x, y + 28);
    CGContextAddLineToPoint(context, x + 2, y + 30);
    CGContextAddLineToPoint(context, x + 4, y + 28);
    CGContextAddLineToPoint(context, x + 4, y + 2);
    CGContextClosePath(context);
}

// An unlit 8 in faint grey with a dark 4 over it, at four fifths of the design size.
void drawSegments(CGContextRef context) {
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 66, 4);
    CGContextScaleCTM(context, 0.8f, 0.8f);
    const struct {
        bool horizontal;
        CGFloat x, y;
        bool litInFour;
    } segments[] = {
        {true, 3, 0, false},   {true, 3, 32, true},  {true, 3, 64, false},  {false, 0, 3, true},
        {false, 0, 35, false}, {false, 32, 3, true}, {false, 32, 35, true},
    };
    for (bool lit : {false, true}) {
        CGFloat grey = lit ? 0.1f : 0.6f;
        CGContextSetRGBFillColor(context, grey, grey, grey, 1);
        CGContextSetRGBStrokeColor(context, grey, grey, grey, 0.5);
        CGContextBeginPath(context);
        for (const auto& s : segments) {
            if (lit && !s.litInFour) continue;
            if (s.horizontal)
                addHorizontalSegment(context, s.x, s.y);
            else
                addVerticalSegment(context, s.x, s.y);
        }
        CGContextDrawPath(context, kCGPathFillStroke);
    }
    CGContextRestoreGState(context);
}

TEST(CGDrawnScene, ClockFaceAndSegmentsMatchTheReference) {
    Bitmap bitmap(100, 64);
    bitmap.paint(0.93f, 0.93f, 0.93f);
    flipLikeAView(bitmap);
    drawClockFace(bitmap.context());
    drawSegments(bitmap.context());
    EXPECT_TRUE(cgtest::matchesExpectedImage(bitmap, "clock_face_and_segments"));
}

}  // namespace

// The tolerance lets antialiasing vary, not the drawing: a hand moved away is a mismatch.
TEST(CGDrawnScene, ReferenceComparisonCatchesAMovedHand) {
    Bitmap bitmap(100, 64);
    bitmap.paint(0.93f, 0.93f, 0.93f);
    flipLikeAView(bitmap);
    drawClockFace(bitmap.context(), 200);
    drawSegments(bitmap.context());
    cairo_surface_t* wanted =
        qvtest::readReference(cgtest::expectedImagePath("clock_face_and_segments"));
    ASSERT_NE(wanted, nullptr);
    const long differing = qvtest::differingPixels(cgtest::bitmapPixels(bitmap), wanted,
                                                   cgtest::kBitmapTolerance.shade);
    EXPECT_GT(differing, cgtest::kBitmapTolerance.share * 100 * 64);
    cairo_surface_destroy(wanted);
}
