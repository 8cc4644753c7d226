// TransitionWindow: each transition takes its time on the loop's clock and returns when done,
// and what is seen half-way is a state between the two ends.

#include <gtest/gtest.h>

#include <vector>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::EventRecorder;
using windowtest::boundsOf;
using windowtest::Later;
using windowtest::OwnedWindow;
using windowtest::rect;

class WindowTransitionTest : public eventtest::EventsTest {};

// What the window looked like half-way through.
struct HalfWay {
    bool visible = false;
    float progress = -1;
    Rect structure{};
};

HalfWay lookAt(WindowRef window) {
    const auto& transition = qvplat::Window::cast(window)->transition;
    return HalfWay{.visible = IsWindowVisible(window) != 0,
                   .progress = transition ? transition->progress : -1,
                   .structure = boundsOf(window, kWindowStructureRgn)};
}

TEST_F(WindowTransitionTest, ShowingAndHidingTakeTheirTimeVisibleThroughout) {
    const struct {
        const char* label;
        WindowTransitionAction action;
        bool visibleBefore;
        bool visibleAfter;
    } cases[] = {
        {"show", kWindowShowTransitionAction, false, true},
        {"hide", kWindowHideTransitionAction, true, false},
    };
    for (const auto& c : cases) {
        OwnedWindow window(kDocumentWindowClass, kWindowNoAttributes, rect(100, 100, 200, 200));
        ShowHide(window, c.visibleBefore);
        HalfWay seen;
        Later halfWay(kWindowTransitionDuration / 2, [&] { seen = lookAt(window); });
        const EventTime start = now();
        ASSERT_EQ(TransitionWindow(window, kWindowZoomTransitionEffect, c.action, nullptr), noErr)
            << c.label;
        EXPECT_NEAR(now() - start, kWindowTransitionDuration, 0.02) << c.label;
        EXPECT_TRUE(seen.visible) << c.label;
        EXPECT_GT(seen.progress, 0.3f) << c.label;
        EXPECT_LT(seen.progress, 0.7f) << c.label;
        EXPECT_EQ(IsWindowVisible(window) != 0, c.visibleAfter) << c.label;
        EXPECT_FALSE(qvplat::Window::cast(window)->transition) << c.label << ": over";
    }
}

TEST_F(WindowTransitionTest, ASlideResizePassesThroughTheBoundsBetween) {
    OwnedWindow window(kDocumentWindowClass, kWindowNoAttributes, rect(122, 100, 300, 300));
    std::vector<Rect> steps;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "changed", eventtest::CallNext::No,
                     eventNotHandledErr, {{kEventClassWindow, kEventWindowBoundsChanged}},
                     [&](EventHandlerCallRef, EventRef) {
                         steps.push_back(boundsOf(window, kWindowStructureRgn));
                     });
    HalfWay seen;
    Later halfWay(kWindowTransitionDuration / 2, [&] { seen = lookAt(window); });
    const HIRect target = CGRectMake(300, 100, 400, 300);
    ASSERT_EQ(TransitionWindow(window, kWindowSlideTransitionEffect, kWindowResizeTransitionAction,
                               &target),
              noErr);
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn), rect(100, 300, 400, 700));
    ASSERT_GT(steps.size(), 5u) << "one bounds change a frame";
    EXPECT_EQ(steps.back(), rect(100, 300, 400, 700));
    EXPECT_GT(seen.structure.left, 100);
    EXPECT_LT(seen.structure.left, 300);
    EXPECT_GT(seen.structure.right - seen.structure.left, 200) << "growing on the way";
    EXPECT_LT(seen.structure.right - seen.structure.left, 400);
}

TEST_F(WindowTransitionTest, WhatChangesNothingEndsAtOnceAndBadRequestsAreRefused) {
    OwnedWindow window(kDocumentWindowClass, kWindowNoAttributes, rect(122, 100, 300, 300));
    const EventTime start = now();
    EXPECT_EQ(
        TransitionWindow(window, kWindowZoomTransitionEffect, kWindowHideTransitionAction, nullptr),
        noErr)
        << "hidden already";
    const HIRect same = CGRectMake(100, 100, 200, 200);
    EXPECT_EQ(
        TransitionWindow(window, kWindowSlideTransitionEffect, kWindowMoveTransitionAction, &same),
        noErr);
    EXPECT_EQ(now(), start);
    EXPECT_EQ(TransitionWindow(window, kWindowSlideTransitionEffect, kWindowMoveTransitionAction,
                               nullptr),
              paramErr);
    EXPECT_EQ(TransitionWindow(window, kWindowSlideTransitionEffect, 9, &same), paramErr);
    EXPECT_EQ(TransitionWindow(nullptr, kWindowZoomTransitionEffect, kWindowShowTransitionAction,
                               nullptr),
              errInvalidWindowRef);
}

TEST_F(WindowTransitionTest, AWindowDisposedOfHalfWayEndsTheTransitionSafely) {
    WindowRef window = nullptr;
    const Rect content = rect(100, 100, 200, 200);
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window), noErr);
    Later halfWay(kWindowTransitionDuration / 2, [&] { DisposeWindow(window); });
    EXPECT_EQ(
        TransitionWindow(window, kWindowZoomTransitionEffect, kWindowShowTransitionAction, nullptr),
        noErr);
    EXPECT_TRUE(halfWay.ran()) << "the window goes with the last reference, which the fixture sees";
}

}  // namespace
