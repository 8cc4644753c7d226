#include <gtest/gtest.h>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using ViewLayout = ViewsTest;

HIRect frameOf(HIViewRef view) {
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    return frame;
}

void resize(HIViewRef view, CGFloat width, CGFloat height) {
    HIRect frame = frameOf(view);
    frame.size = CGSizeMake(width, height);
    HIViewSetFrame(view, &frame);
}

void expectFrame(HIViewRef view, HIRect expected, const char* label) {
    HIRect frame = frameOf(view);
    EXPECT_FLOAT_EQ(frame.origin.x, expected.origin.x) << label;
    EXPECT_FLOAT_EQ(frame.origin.y, expected.origin.y) << label;
    EXPECT_FLOAT_EQ(frame.size.width, expected.size.width) << label;
    EXPECT_FLOAT_EQ(frame.size.height, expected.size.height) << label;
}

TEST_F(ViewLayout, BoundSidesKeepTheirDistanceWhenTheSuperviewResizes) {
    struct Case {
        const char* label;
        HIBindingKind left, right, top, bottom;
        HIRect expected;  // after the superview goes from 200x100 to 300x150
    };
    const Case cases[] = {
        {"left and top", kHILayoutBindLeft, 0, kHILayoutBindTop, 0, CGRectMake(10, 20, 50, 30)},
        {"right only", 0, kHILayoutBindRight, 0, 0, CGRectMake(110, 20, 50, 30)},
        {"left and right stretch", kHILayoutBindLeft, kHILayoutBindRight, 0, 0,
         CGRectMake(10, 20, 150, 30)},
        {"bottom only", 0, 0, 0, kHILayoutBindBottom, CGRectMake(10, 70, 50, 30)},
        {"all four", kHILayoutBindLeft, kHILayoutBindRight, kHILayoutBindTop, kHILayoutBindBottom,
         CGRectMake(10, 20, 150, 80)},
        {"none", 0, 0, 0, 0, CGRectMake(10, 20, 50, 30)},
    };
    for (const Case& c : cases) {
        OwnedView parent(CGRectMake(0, 0, 200, 100));
        HIViewRef child = addView(parent, CGRectMake(10, 20, 50, 30));
        HILayoutInfo layout{};
        layout.binding.left.kind = c.left;
        layout.binding.right.kind = c.right;
        layout.binding.top.kind = c.top;
        layout.binding.bottom.kind = c.bottom;
        ASSERT_EQ(HIViewSetLayoutInfo(child, &layout), noErr) << c.label;
        resize(parent, 300, 150);
        expectFrame(child, c.expected, c.label);
    }
}

TEST_F(ViewLayout, ScaleAndPositionFollowTheSuperview) {
    OwnedView parent(CGRectMake(0, 0, 200, 100));
    HIViewRef child = addView(parent, CGRectMake(0, 0, 10, 10));
    HILayoutInfo layout{};
    layout.scale.x.ratio = 0.5f;
    layout.position.x.kind = kHILayoutPositionCenter;
    layout.position.y.kind = kHILayoutPositionMax;
    layout.position.y.offset = 5;
    ASSERT_EQ(HIViewSetLayoutInfo(child, &layout), noErr);
    ASSERT_EQ(HIViewApplyLayout(child), noErr);
    expectFrame(child, CGRectMake(50, 85, 100, 10), "applied at once");
    resize(parent, 400, 200);
    expectFrame(child, CGRectMake(100, 185, 200, 10), "after the superview grew");
}

TEST_F(ViewLayout, LayoutReadsBackWithTheOffsetsTakenFromTheFrame) {
    OwnedView parent(CGRectMake(0, 0, 200, 100));
    HIViewRef child = addView(parent, CGRectMake(10, 20, 50, 30));
    HILayoutInfo layout{};
    layout.binding.right.kind = kHILayoutBindRight;
    layout.binding.right.toView = parent;
    ASSERT_EQ(HIViewSetLayoutInfo(child, &layout), noErr);
    HILayoutInfo read{};
    read.binding.left.offset = -1;  // sentinel
    ASSERT_EQ(HIViewGetLayoutInfo(child, &read), noErr);
    EXPECT_EQ(read.binding.right.kind, kHILayoutBindRight);
    EXPECT_FLOAT_EQ(read.binding.right.offset, -140);
    EXPECT_FLOAT_EQ(read.binding.left.offset, 0);
}

TEST_F(ViewLayout, BadRecordsAreRefused) {
    OwnedView parent(CGRectMake(0, 0, 200, 100));
    HIViewRef child = addView(parent);
    HIViewRef sibling = addView(parent);
    HILayoutInfo layout{};
    layout.version = 1;
    EXPECT_EQ(HIViewSetLayoutInfo(child, &layout), paramErr) << "unknown version";
    EXPECT_EQ(HIViewGetLayoutInfo(child, &layout), paramErr) << "unknown version";
    layout = HILayoutInfo{};
    layout.binding.left = HISideBinding{.toView = sibling, .kind = kHILayoutBindLeft, .offset = 0};
    EXPECT_EQ(HIViewSetLayoutInfo(child, &layout), paramErr) << "bound to a sibling";
}

TEST_F(ViewLayout, AllZeroLayoutLeavesTheFrameAlone) {
    OwnedView parent(CGRectMake(0, 0, 200, 100));
    HIViewRef child = addView(parent, CGRectMake(10, 20, 50, 30));
    const HILayoutInfo none{};
    ASSERT_EQ(HIViewSetLayoutInfo(child, &none), noErr);
    ASSERT_EQ(HIViewApplyLayout(child), noErr);
    resize(parent, 10, 10);
    expectFrame(child, CGRectMake(10, 20, 50, 30), "no binding, scale or position");
}

}  // namespace
