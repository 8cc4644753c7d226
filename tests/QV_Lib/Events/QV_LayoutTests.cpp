#include <gtest/gtest.h>

#include <cstring>

#include "QV_Lib/Events/QV_Layout.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using QV_LayoutTest = ViewsTest;

HIRect frameOf(HIViewRef view) {
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    return frame;
}

TEST_F(QV_LayoutTest, ClearDropsEveryBindingScalingAndPosition) {
    OwnedView parent(CGRectMake(0, 0, 200, 100));
    HIViewRef child = addView(parent, CGRectMake(10, 20, 50, 30));
    HILayoutInfo layout{};
    layout.binding.right.kind = kHILayoutBindRight;
    layout.binding.bottom.kind = kHILayoutBindBottom;
    layout.scale.x.ratio = 0.5f;
    layout.position.y.kind = kHILayoutPositionCenter;
    ASSERT_EQ(HIViewSetLayoutInfo(child, &layout), noErr);

    QV_Layout::Clear(child);

    HILayoutInfo cleared{};
    std::memset(&cleared, 0xAB, sizeof cleared);  // sentinel
    cleared.version = kHILayoutInfoVersionZero;
    ASSERT_EQ(HIViewGetLayoutInfo(child, &cleared), noErr);
    const HILayoutInfo none{};
    EXPECT_EQ(cleared.binding.right.kind, none.binding.right.kind);
    EXPECT_EQ(cleared.binding.bottom.kind, none.binding.bottom.kind);
    EXPECT_EQ(cleared.scale.x.ratio, none.scale.x.ratio);
    EXPECT_EQ(cleared.position.y.kind, none.position.y.kind);

    HIRect bigger = CGRectMake(0, 0, 300, 150);
    HIViewSetFrame(parent, &bigger);
    const HIRect frame = frameOf(child);
    EXPECT_FLOAT_EQ(frame.origin.x, 10) << "no longer bound to the right side";
    EXPECT_FLOAT_EQ(frame.origin.y, 20);
    EXPECT_FLOAT_EQ(frame.size.width, 50) << "no longer scaled";
}

}  // namespace
