#include <gtest/gtest.h>

#include <numbers>

#include "Platform/Graphics/CoreGraphics.h"

namespace {

void expectPoint(CGPoint actual, CGPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

TEST(CGAffineTransform, ConcatAppliesTheFirstTransformFirst) {
    CGAffineTransform translate = CGAffineTransformMakeTranslation(1, 0);
    CGAffineTransform scale = CGAffineTransformMakeScale(2, 3);
    CGPoint origin{0, 0};
    expectPoint(CGPointApplyAffineTransform(origin, CGAffineTransformConcat(translate, scale)),
                {2, 0}, "translated, then scaled");
    expectPoint(CGPointApplyAffineTransform(origin, CGAffineTransformConcat(scale, translate)),
                {1, 0}, "scaled, then translated");
}

TEST(CGAffineTransform, TheModifyingHelpersApplyTheirStepBeforeTheTransform) {
    const struct {
        const char* label;
        CGAffineTransform transform;
        CGPoint expected;  // where (1, 1) goes
    } cases[] = {
        {"translate", CGAffineTransformTranslate(CGAffineTransformMakeScale(2, 2), 1, 0), {4, 2}},
        {"scale", CGAffineTransformScale(CGAffineTransformMakeTranslation(5, 0), 3, 1), {8, 1}},
        {"rotate",
         CGAffineTransformRotate(CGAffineTransformMakeTranslation(0, 10), std::numbers::pi / 2),
         {-1, 11}},
    };
    for (const auto& c : cases)
        expectPoint(CGPointApplyAffineTransform({1, 1}, c.transform), c.expected, c.label);
}

TEST(CGAffineTransformInvert, UndoesTheTransformOrGivesASingularOneBack) {
    CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMake(2, 0, 0, 4, 7, -3), 0.5);
    CGPoint moved = CGPointApplyAffineTransform({3, 5}, t);
    expectPoint(CGPointApplyAffineTransform(moved, CGAffineTransformInvert(t)), {3, 5}, "inverse");
    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformInvert(singular), singular));
}

TEST(CGRectApplyAffineTransform, BoundsTheTransformedCorners) {
    CGRect rotated = CGRectApplyAffineTransform(
        CGRectMake(0, 0, 4, 2), CGAffineTransformMakeRotation(std::numbers::pi / 2));
    EXPECT_NEAR(rotated.origin.x, -2, 1e-5);
    EXPECT_NEAR(rotated.origin.y, 0, 1e-5);
    EXPECT_NEAR(rotated.size.width, 2, 1e-5);
    EXPECT_NEAR(rotated.size.height, 4, 1e-5);
    CGRect flipped = CGRectApplyAffineTransform(CGRectMake(1, 1, 2, 3),
                                                CGAffineTransformMake(1, 0, 0, -1, 0, 10));
    EXPECT_EQ(flipped.origin.y, 6) << "the flip's lowest corner";
    EXPECT_EQ(flipped.size.height, 3);
    EXPECT_TRUE(CGRectIsNull(CGRectApplyAffineTransform(CGRectNull, CGAffineTransformIdentity)));
}

TEST(CGSizeApplyAffineTransform, IgnoresTheTranslation) {
    CGSize size = CGSizeApplyAffineTransform({3, 4}, CGAffineTransformMake(2, 0, 0, -1, 50, 60));
    EXPECT_EQ(size.width, 6);
    EXPECT_EQ(size.height, -4);
}

}  // namespace
