#include <gtest/gtest.h>

#include <numbers>

#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;
using cgtest::kBlue;
using cgtest::kClear;
using cgtest::kGreen;
using cgtest::kRed;

void expectTransform(CGAffineTransform actual, CGAffineTransform expected, const char* what) {
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.c, expected.c, 1e-5) << what;
    EXPECT_NEAR(actual.d, expected.d, 1e-5) << what;
    EXPECT_NEAR(actual.tx, expected.tx, 1e-4) << what;
    EXPECT_NEAR(actual.ty, expected.ty, 1e-4) << what;
}

TEST(CGContextTransforms, MoveWhatIsDrawnAfterThem) {
    struct Case {
        const char* label;
        void (*transform)(CGContextRef);
        size_t x, y;  // where the unit square at (1, 1) lands
    };
    const Case cases[] = {
        {"translate", [](CGContextRef c) { CGContextTranslateCTM(c, 5, 2); }, 6, 3},
        {"scale", [](CGContextRef c) { CGContextScaleCTM(c, 3, 2); }, 3, 2},
        // A quarter turn takes (1.5, 1.5) to (-1.5, 1.5): moved right by 10 first.
        {"rotate",
         [](CGContextRef c) {
             CGContextTranslateCTM(c, 10, 0);
             CGContextRotateCTM(c, std::numbers::pi / 2);
         },
         8, 1},
        {"concat",
         [](CGContextRef c) { CGContextConcatCTM(c, CGAffineTransformMake(1, 0, 0, 1, 0, 7)); }, 1,
         8},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(12, 12);
        c.transform(bitmap.context());
        CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
        CGContextFillRect(bitmap.context(), CGRectMake(1, 1, 1, 1));
        EXPECT_EQ(bitmap.at(c.x, c.y), kRed) << c.label;
        EXPECT_EQ(bitmap.at(1, 1), c.x == 1 && c.y == 1 ? kRed : kClear) << c.label;
    }
}

TEST(CGContextGetCTM, BitmapContextStartsAtTheIdentityAndFollowsTheCalls) {
    Bitmap bitmap(10, 10);
    expectTransform(CGContextGetCTM(bitmap.context()), CGAffineTransformIdentity, "new");
    CGContextTranslateCTM(bitmap.context(), 3, 4);
    CGContextScaleCTM(bitmap.context(), 2, 5);
    expectTransform(CGContextGetCTM(bitmap.context()), CGAffineTransformMake(2, 0, 0, 5, 3, 4),
                    "translated, then scaled");
}

TEST(CGContextSaveGState, RestoreBringsBackColoursAndTransform) {
    Bitmap bitmap(10, 10);
    CGContext* context = bitmap.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextSaveGState(context);
    CGContextSetRGBFillColor(context, 0, 0, 1, 1);
    CGContextTranslateCTM(context, 5, 5);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    CGContextRestoreGState(context);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(bitmap.at(5, 5), kBlue) << "drawn inside the saved state";
    EXPECT_EQ(bitmap.at(0, 0), kRed) << "the colour and origin from before the save";
    expectTransform(CGContextGetCTM(context), CGAffineTransformIdentity, "restored");
}

TEST(CGContextRestoreGState, WithoutASavedStateChangesNothing) {
    Bitmap bitmap(4, 4);
    CGContextSetRGBFillColor(bitmap.context(), 0, 1, 0, 1);
    CGContextTranslateCTM(bitmap.context(), 2, 0);
    CGContextRestoreGState(bitmap.context());
    CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(bitmap.at(2, 0), kGreen);
}

TEST(CGContextClipToRect, LimitsPaintingUntilRestored) {
    Bitmap bitmap(10, 10);
    CGContext* context = bitmap.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextSaveGState(context);
    CGContextClipToRect(context, CGRectMake(2, 2, 3, 3));
    CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(bitmap.count(kRed), 9u);
    CGRect box = CGContextGetClipBoundingBox(context);
    EXPECT_EQ(box.origin.x, 2);
    EXPECT_EQ(box.origin.y, 2);
    EXPECT_EQ(box.size.width, 3);
    EXPECT_EQ(box.size.height, 3);
    CGContextRestoreGState(context);
    CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(bitmap.count(kRed), 100u);
}

TEST(CGContextClip, IntersectsWithThePathAndEmptiesIt) {
    Bitmap bitmap(10, 10);
    CGContext* context = bitmap.context();
    CGContextAddRect(context, CGRectMake(0, 0, 6, 10));
    CGContextClip(context);
    EXPECT_TRUE(CGContextIsPathEmpty(context));
    CGContextClipToRect(context, CGRectMake(4, 0, 6, 10));
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(bitmap.count(kRed), 20u) << "columns 4 and 5 only";
    EXPECT_EQ(bitmap.at(4, 0), kRed);
    EXPECT_EQ(bitmap.at(6, 0), kClear);
}

TEST(CGContextGetClipBoundingBox, UnclippedIsTheWholeBitmapInUserSpace) {
    Bitmap bitmap(8, 6);
    CGContextTranslateCTM(bitmap.context(), 2, 1);
    CGRect box = CGContextGetClipBoundingBox(bitmap.context());
    EXPECT_EQ(box.origin.x, -2);
    EXPECT_EQ(box.origin.y, -1);
    EXPECT_EQ(box.size.width, 8);
    EXPECT_EQ(box.size.height, 6);
}

// Cairo puts a context in an error state for good once its matrix has no inverse; here such
// a transform only keeps drawing away until the state is restored.
TEST(CGContextScaleCTM, ByZeroDrawsNothingUntilRestored) {
    Bitmap bitmap(6, 6);
    CGContext* context = bitmap.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextSaveGState(context);
    CGContextScaleCTM(context, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 6, 6));
    EXPECT_EQ(CGContextGetCTM(context).a, 0);
    EXPECT_EQ(bitmap.count(kClear), 36u);
    CGContextRestoreGState(context);
    CGContextFillRect(context, CGRectMake(0, 0, 6, 6));
    EXPECT_EQ(bitmap.count(kRed), 36u) << "the context draws again";
}

TEST(CGContextRelease, ReleasesTheLastReferenceOfEveryObject) {
    std::size_t before = qvplat::Object::liveCount();
    {
        Bitmap bitmap(4, 4);
        CGContextRef extra = CGContextRetain(bitmap.context());
        CGContextSaveGState(extra);
        CFRelease(extra);
        EXPECT_EQ(CFGetTypeID(bitmap.context()), CGContextGetTypeID());
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CGContextSetTextDrawingMode, IsKeptWithTheSavedState) {
    Bitmap bitmap(2, 2);
    CGContextSetTextDrawingMode(bitmap.context(), kCGTextFillStroke);
    CGContextSaveGState(bitmap.context());
    CGContextSetTextDrawingMode(bitmap.context(), kCGTextInvisible);
    EXPECT_EQ(qvplat::textDrawingMode(bitmap.context()), kCGTextInvisible);
    CGContextRestoreGState(bitmap.context());
    EXPECT_EQ(qvplat::textDrawingMode(bitmap.context()), kCGTextFillStroke);
}

}  // namespace
