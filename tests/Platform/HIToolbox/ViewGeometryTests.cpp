#include <gtest/gtest.h>

#include "Platform/Graphics/QuickDraw.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/RectAssertions.h"

namespace {

using namespace viewtest;

using ViewGeometry = ViewsTest;

// root, with `outer` at (10, 20) whose bounds start at (5, 5), and `inner` at (1, 2) in it.
struct Nest {
    OwnedView root{CGRectMake(0, 0, 500, 500)};
    HIViewRef outer = addView(root, CGRectMake(10, 20, 200, 200));
    HIViewRef inner = addView(outer, CGRectMake(1, 2, 50, 50));
    Nest() { HIViewSetBoundsOrigin(outer, 5, 5); }
};

TEST_F(ViewGeometry, PointsConvertThroughFramesAndBoundsOrigins) {
    Nest nest;
    struct Case {
        const char* label;
        HIViewRef from;
        HIViewRef to;
        HIPoint in;
        HIPoint out;
    };
    const Case cases[] = {
        {"inner to root", nest.inner, nest.root, {0, 0}, {6, 17}},
        {"inner to none (the root)", nest.inner, nullptr, {3, 4}, {9, 21}},
        {"root to inner", nest.root, nest.inner, {6, 17}, {0, 0}},
        {"none to outer", nullptr, nest.outer, {10, 20}, {5, 5}},
        {"inner to outer", nest.inner, nest.outer, {0, 0}, {1, 2}},
        {"outer to itself", nest.outer, nest.outer, {7, 8}, {7, 8}},
    };
    for (const Case& c : cases) {
        HIPoint point = c.in;
        ASSERT_EQ(HIViewConvertPoint(&point, c.from, c.to), noErr) << c.label;
        EXPECT_FLOAT_EQ(point.x, c.out.x) << c.label;
        EXPECT_FLOAT_EQ(point.y, c.out.y) << c.label;
    }
}

TEST_F(ViewGeometry, RectanglesMoveByTheirOriginAndKeepTheirSize) {
    Nest nest;
    HIRect rect = CGRectMake(0, 0, 30, 40);
    ASSERT_EQ(HIViewConvertRect(&rect, nest.inner, nullptr), noErr);
    EXPECT_FLOAT_EQ(rect.origin.x, 6);
    EXPECT_FLOAT_EQ(rect.origin.y, 17);
    EXPECT_FLOAT_EQ(rect.size.width, 30);
    EXPECT_FLOAT_EQ(rect.size.height, 40);
}

TEST_F(ViewGeometry, RegionsMoveByTheViewsOffset) {
    Nest nest;
    RgnHandle region = NewRgn();
    const Rect square{.top = 0, .left = 0, .bottom = 10, .right = 10};
    RectRgn(region, &square);
    ASSERT_EQ(HIViewConvertRegion(region, nest.inner, nest.root), noErr);
    Rect bounds{};
    GetRegionBounds(region, &bounds);
    EXPECT_EQ(bounds, (Rect{.top = 17, .left = 6, .bottom = 27, .right = 16}));
    EXPECT_EQ(HIViewConvertRegion(nullptr, nest.inner, nest.root), paramErr);
    OwnedView other;
    EXPECT_EQ(HIViewConvertRegion(region, nest.inner, other), paramErr);
    GetRegionBounds(region, &bounds);
    EXPECT_EQ(bounds.top, 17) << "unchanged on failure";
    DisposeRgn(region);
}

TEST_F(ViewGeometry, ViewsOfDifferentTreesDoNotConvert) {
    Nest nest;
    OwnedView other;
    HIPoint point{1, 2};
    EXPECT_EQ(HIViewConvertPoint(&point, nest.inner, other), paramErr);
    EXPECT_EQ(HIViewConvertPoint(&point, nullptr, nullptr), paramErr);
    EXPECT_FLOAT_EQ(point.x, 1) << "unchanged on failure";
}

TEST_F(ViewGeometry, BoundsHaveTheFrameSizeAndTheirOwnOrigin) {
    Nest nest;
    HIRect bounds{};
    ASSERT_EQ(HIViewGetBounds(nest.outer, &bounds), noErr);
    EXPECT_FLOAT_EQ(bounds.origin.x, 5);
    EXPECT_FLOAT_EQ(bounds.size.width, 200);
}

TEST_F(ViewGeometry, FrameChangesTellTheViewWhatChanged) {
    OwnedView view(CGRectMake(0, 0, 10, 10));
    EventRecorder seen;
    std::vector<UInt32> attributes;
    HIRect previous{};
    HIRect current{};
    seen.install(HIObjectGetEventTarget(view), "bounds", CallNext::No, noErr,
                 {control(kEventControlBoundsChanged)}, [&](EventHandlerCallRef, EventRef event) {
                     UInt32 changed = 0;
                     GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr,
                                       sizeof changed, nullptr, &changed);
                     attributes.push_back(changed);
                     GetEventParameter(event, kEventParamOriginalBounds, typeHIRect, nullptr,
                                       sizeof previous, nullptr, &previous);
                     GetEventParameter(event, kEventParamCurrentBounds, typeHIRect, nullptr,
                                       sizeof current, nullptr, &current);
                 });
    HIViewMoveBy(view, 3, 4);
    EXPECT_FLOAT_EQ(previous.origin.x, 0);
    EXPECT_FLOAT_EQ(current.origin.x, 3);
    EXPECT_FLOAT_EQ(current.origin.y, 4);
    HIViewPlaceInSuperviewAt(view, 3, 4);  // no change, no event
    HIRect bigger = CGRectMake(3, 4, 20, 10);
    HIViewSetFrame(view, &bigger);
    HIRect both = CGRectMake(0, 0, 1, 1);
    HIViewSetFrame(view, &both);
    EXPECT_EQ(attributes, (std::vector<UInt32>{
                              kControlBoundsChangePositionChanged,
                              kControlBoundsChangeSizeChanged,
                              kControlBoundsChangeSizeChanged | kControlBoundsChangePositionChanged,
                          }));
}

TEST_F(ViewGeometry, QuickDrawBoundsAreTheFrameTruncated) {
    OwnedView view(CGRectMake(1.9f, -1.9f, 10, 10));
    Rect bounds{-1, -1, -1, -1};
    EXPECT_EQ(GetControlBounds(view, &bounds), &bounds);
    EXPECT_EQ(bounds.top, -1);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.bottom, 8);
    EXPECT_EQ(bounds.right, 11);
    const Rect set{10, 20, 30, 60};
    SetControlBounds(view, &set);
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    EXPECT_FLOAT_EQ(frame.origin.x, 20);
    EXPECT_FLOAT_EQ(frame.origin.y, 10);
    EXPECT_FLOAT_EQ(frame.size.width, 40);
    EXPECT_FLOAT_EQ(frame.size.height, 20);
}

TEST_F(ViewGeometry, QuickDrawBoundsBeyondTheirRangeAreHeldAtItsEnds) {
    OwnedView view(CGRectMake(-40000, 30000, 5000, 1e9f));
    Rect bounds{};
    GetControlBounds(view, &bounds);
    EXPECT_EQ(bounds.left, -32768);
    EXPECT_EQ(bounds.right, -32768);
    EXPECT_EQ(bounds.top, 30000);
    EXPECT_EQ(bounds.bottom, 32767);
}

}  // namespace

namespace {

using namespace viewtest;

TEST_F(ViewGeometry, BestRectIsTheViewsAnswerOrItsBounds) {
    OwnedView view(CGRectMake(10, 20, 30, 40));
    Rect best{-1, -1, -1, -1};
    SInt16 baseline = -1;
    ASSERT_EQ(GetBestControlRect(view, &best, &baseline), noErr);
    EXPECT_EQ(best.left, 10);
    EXPECT_EQ(best.bottom, 60);
    EXPECT_EQ(baseline, 0);

    auto optimal = [](EventHandlerCallRef, EventRef event, void*) -> OSStatus {
        const Rect rect{20, 10, 45, 56};
        const SInt16 offset = 12;
        SetEventParameter(event, kEventParamControlOptimalBounds, typeQDRectangle, sizeof rect,
                          &rect);
        SetEventParameter(event, kEventParamControlOptimalBaselineOffset, typeSInt16, sizeof offset,
                          &offset);
        return noErr;
    };
    const EventTypeSpec type = control(kEventControlGetOptimalBounds);
    EventHandlerRef handler = nullptr;
    InstallEventHandler(HIObjectGetEventTarget(view), optimal, 1, &type, nullptr, &handler);
    ASSERT_EQ(GetBestControlRect(view, &best, &baseline), noErr);
    EXPECT_EQ(best.right, 56);
    EXPECT_EQ(best.bottom, 45);
    EXPECT_EQ(baseline, 12);
    RemoveEventHandler(handler);
}

}  // namespace
