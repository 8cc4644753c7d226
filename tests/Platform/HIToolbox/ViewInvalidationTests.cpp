#include <gtest/gtest.h>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using ViewInvalidation = ViewsTest;

std::vector<HIRect> dirty(HIViewRef view) { return qvplat::View::cast(view)->dirtyRects(); }

TEST_F(ViewInvalidation, RectanglesAreKeptInsideTheBoundsAndMerged) {
    OwnedView view(CGRectMake(0, 0, 100, 50));
    EXPECT_FALSE(HIViewGetNeedsDisplay(view));
    HIRect small = CGRectMake(10, 10, 10, 10);
    HIRect overhanging = CGRectMake(90, 40, 50, 50);
    HIRect holder = CGRectMake(0, 0, 40, 40);
    HIViewSetNeedsDisplayInRect(view, &small, true);
    HIViewSetNeedsDisplayInRect(view, &overhanging, true);
    HIViewSetNeedsDisplayInRect(view, &holder, true);
    ASSERT_EQ(dirty(view).size(), 2u) << "the small rectangle is inside the holder";
    EXPECT_FLOAT_EQ(dirty(view)[0].size.width, 10) << "cut at the right edge";
    EXPECT_FLOAT_EQ(dirty(view)[0].size.height, 10) << "cut at the bottom edge";
    EXPECT_FLOAT_EQ(dirty(view)[1].size.width, 40);
    EXPECT_TRUE(HIViewGetNeedsDisplay(view));

    HIRect outside = CGRectMake(200, 200, 5, 5);
    HIViewSetNeedsDisplayInRect(view, &outside, true);
    EXPECT_EQ(dirty(view).size(), 2u);
}

TEST_F(ViewInvalidation, ClearingInPartKeepsWhatStillNeedsDrawing) {
    OwnedView view(CGRectMake(0, 0, 100, 100));
    HIRect left = CGRectMake(0, 0, 50, 100);
    HIRect right = CGRectMake(50, 0, 50, 100);
    HIViewSetNeedsDisplayInRect(view, &left, true);
    HIViewSetNeedsDisplayInRect(view, &right, true);
    HIRect coversLeft = CGRectMake(0, 0, 60, 100);
    HIViewSetNeedsDisplayInRect(view, &coversLeft, false);
    ASSERT_EQ(dirty(view).size(), 1u);
    EXPECT_FLOAT_EQ(dirty(view)[0].origin.x, 50);
    HIViewSetNeedsDisplay(view, false);
    EXPECT_FALSE(HIViewGetNeedsDisplay(view));
}

TEST_F(ViewInvalidation, StateValueAndFrameChangesAskForARedraw) {
    struct Case {
        const char* label;
        void (*change)(HIViewRef);
    };
    const Case cases[] = {
        {"disable", [](HIViewRef v) { DisableControl(v); }},
        {"deactivate", [](HIViewRef v) { DeactivateControl(v); }},
        {"hide", [](HIViewRef v) { HIViewSetVisible(v, false); }},
        {"hilite", [](HIViewRef v) { HiliteControl(v, 1); }},
        {"value", [](HIViewRef v) { SetControl32BitValue(v, 3); }},
        {"title", [](HIViewRef v) { SetControlTitleWithCFString(v, CFSTR("t")); }},
        {"resize",
         [](HIViewRef v) {
             HIRect frame = CGRectMake(0, 0, 20, 20);
             HIViewSetFrame(v, &frame);
         }},
    };
    for (const Case& c : cases) {
        OwnedView view(CGRectMake(0, 0, 10, 10));
        SetControl32BitMaximum(view, 10);
        HIViewSetNeedsDisplay(view, false);
        c.change(view);
        EXPECT_TRUE(HIViewGetNeedsDisplay(view)) << c.label;
    }
}

}  // namespace
