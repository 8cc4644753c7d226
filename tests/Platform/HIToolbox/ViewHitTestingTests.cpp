#include <gtest/gtest.h>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using HitTesting = ViewsTest;

// back (0,0 100x100) holding inner (10,10 20x20); front (50,50 100x100) over part of back.
struct Scene {
    OwnedView root{CGRectMake(0, 0, 300, 300)};
    HIViewRef back = addView(root, CGRectMake(0, 0, 100, 100));
    HIViewRef inner = addView(back, CGRectMake(10, 10, 20, 20));
    HIViewRef front = addView(root, CGRectMake(50, 50, 100, 100));
};

TEST_F(HitTesting, FrontmostVisibleSubviewUnderThePointIsHit) {
    Scene scene;
    struct Case {
        const char* label;
        HIPoint point;
        bool deep;
        HIViewRef expected;
    };
    const Case cases[] = {
        {"in back only", {5, 5}, false, scene.back},
        {"in inner, shallow", {15, 15}, false, scene.back},
        {"in inner, deep", {15, 15}, true, scene.inner},
        {"where front overlaps back", {60, 60}, true, scene.front},
        {"right edge is outside", {150, 60}, true, nullptr},
        {"outside everything", {250, 250}, true, nullptr},
    };
    for (const Case& c : cases) {
        HIViewRef hit = scene.root.get();  // sentinel
        ASSERT_EQ(HIViewGetSubviewHit(scene.root, &c.point, c.deep, &hit), noErr) << c.label;
        EXPECT_EQ(hit, c.expected) << c.label;
    }
}

TEST_F(HitTesting, HiddenViewsAreLookedThrough) {
    Scene scene;
    HIViewSetVisible(scene.front, false);
    HIPoint point{60, 60};
    HIViewRef hit = nullptr;
    ASSERT_EQ(HIViewGetSubviewHit(scene.root, &point, true, &hit), noErr);
    EXPECT_EQ(hit, scene.back);
}

TEST_F(HitTesting, MouseEventFindsTheDeepestViewFromItsWindowLocation) {
    Scene scene;
    HIViewSetBoundsOrigin(scene.back, 5, 5);  // inner now sits at (5,5)-(25,25) in the root
    eventtest::ScopedEvent event(kEventClassMouse, kEventMouseDown);
    HIPoint where{20, 20};
    SetEventParameter(event.get(), kEventParamWindowMouseLocation, typeHIPoint, sizeof where,
                      &where);
    HIViewRef hit = nullptr;
    ASSERT_EQ(HIViewGetViewForMouseEvent(scene.root, event.get(), &hit), noErr);
    EXPECT_EQ(hit, scene.inner);
    where = HIPoint{250, 250};
    SetEventParameter(event.get(), kEventParamWindowMouseLocation, typeHIPoint, sizeof where,
                      &where);
    ASSERT_EQ(HIViewGetViewForMouseEvent(scene.root, event.get(), &hit), noErr);
    EXPECT_EQ(hit, scene.root.get()) << "nothing below: the start view itself";

    eventtest::ScopedEvent bare(kEventClassMouse, kEventMouseDown);
    EXPECT_EQ(HIViewGetViewForMouseEvent(scene.root, bare.get(), &hit), eventParameterNotFoundErr);
}

TEST_F(HitTesting, PartIsWhatTheViewAnswersToTheHitTest) {
    OwnedView view(CGRectMake(0, 0, 100, 100));
    HIPoint point{70, 10};
    HIViewPartCode part = -1;
    ASSERT_EQ(HIViewGetPartHit(view, &point, &part), noErr);
    EXPECT_EQ(part, kControlNoPart) << "a plain view has no parts";

    auto rightHalf = [](EventHandlerCallRef, EventRef event, void*) -> OSStatus {
        HIPoint where{};
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where,
                          nullptr, &where);
        ControlPartCode hit = where.x >= 50 ? kControlIndicatorPart : kControlNoPart;
        SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof hit, &hit);
        return noErr;
    };
    const EventTypeSpec type = control(kEventControlHitTest);
    EventHandlerRef handler = nullptr;
    InstallEventHandler(HIObjectGetEventTarget(view), rightHalf, 1, &type, nullptr, &handler);
    ASSERT_EQ(HIViewGetPartHit(view, &point, &part), noErr);
    EXPECT_EQ(part, kControlIndicatorPart);
    RemoveEventHandler(handler);
}

TEST_F(HitTesting, TheHitTestCarriesTheQuickDrawPointOfThePixelThePointFallsIn) {
    OwnedView view(CGRectMake(0, 0, 100, 100));
    struct Seen {
        EventParamType type = 0;
        Point pixel{-1, -1};
        HIPoint asFloat{-1, -1};
    } seen;
    auto record = [](EventHandlerCallRef, EventRef event, void* userData) -> OSStatus {
        auto* seen = static_cast<Seen*>(userData);
        GetEventParameter(event, kEventParamMouseLocation, typeWildCard, &seen->type, 0, nullptr,
                          nullptr);
        GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof seen->pixel,
                          nullptr, &seen->pixel);
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr,
                          sizeof seen->asFloat, nullptr, &seen->asFloat);
        return eventNotHandledErr;
    };
    const EventTypeSpec type = control(kEventControlHitTest);
    EventHandlerRef handler = nullptr;
    InstallEventHandler(HIObjectGetEventTarget(view), record, 1, &type, &seen, &handler);
    HIPoint point{70.75f, -0.5f};
    HIViewPartCode part = -1;
    ASSERT_EQ(HIViewGetPartHit(view, &point, &part), noErr);
    EXPECT_EQ(seen.type, static_cast<EventParamType>(typeQDPoint));
    EXPECT_EQ(seen.pixel.h, 70);
    EXPECT_EQ(seen.pixel.v, -1) << "above the view, not on its top row";
    EXPECT_EQ(seen.asFloat.x, 70);
    EXPECT_EQ(seen.asFloat.y, -1);
    RemoveEventHandler(handler);
}

}  // namespace

namespace {

using namespace viewtest;

TEST_F(HitTesting, ControlUnderTheMouseIsFoundFromTheWindowsRoot) {
    EventRecorder seen;
    FakeWindow window(seen);
    Scene scene;
    qvplat::View::attachToWindow(*qvplat::View::cast(scene.root.get()), window.ref(),
                                 window.target());
    ControlRef root = nullptr;
    EXPECT_EQ(GetRootControl(window.ref(), &root), noErr);
    EXPECT_EQ(root, scene.root.get());
    ControlPartCode part = -1;
    EXPECT_EQ(FindControlUnderMouse(Point{.v = 15, .h = 15}, window.ref(), &part), scene.inner);
    EXPECT_EQ(part, kControlNoPart);
    EXPECT_EQ(FindControlUnderMouse(Point{.v = 250, .h = 250}, window.ref(), &part), nullptr);
    qvplat::View::detachFromWindow(*qvplat::View::cast(scene.root.get()));
    EXPECT_EQ(GetRootControl(window.ref(), &root), errInvalidWindowRef);
}

}  // namespace
