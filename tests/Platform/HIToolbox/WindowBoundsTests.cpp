// Moving and sizing windows: the calls, their bounds events, what a handler of the changing
// event decides, the user state, and what then needs redrawing.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using windowtest::boundsOf;
using windowtest::contentViewOf;
using windowtest::OwnedWindow;
using windowtest::rect;

class WindowBoundsTest : public eventtest::EventsTest {};

struct BoundsChange {
    UInt32 attributes = 0;
    Rect previous{};
    Rect current{};
};

// Records what the bounds-changed event said.
void watchBoundsChanged(EventRecorder& recorder, WindowRef window, BoundsChange& seen) {
    recorder.install(GetWindowEventTarget(window), "changed", CallNext::No, eventNotHandledErr,
                     {{kEventClassWindow, kEventWindowBoundsChanged}},
                     [&seen](EventHandlerCallRef, EventRef event) {
                         GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr,
                                           sizeof seen.attributes, nullptr, &seen.attributes);
                         GetEventParameter(event, kEventParamPreviousBounds, typeQDRectangle,
                                           nullptr, sizeof seen.previous, nullptr, &seen.previous);
                         GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle,
                                           nullptr, sizeof seen.current, nullptr, &seen.current);
                     });
}

TEST_F(WindowBoundsTest, MovingKeepsTheSizeAndSizingKeepsTheCorner) {
    OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                       rect(100, 100, 400, 500));
    EventRecorder recorder;
    BoundsChange seen;
    watchBoundsChanged(recorder, window, seen);

    MoveWindow(window, 20, 60, false);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(60, 20, 360, 420));
    EXPECT_EQ(seen.attributes, UInt32{kWindowBoundsChangeOriginChanged});
    EXPECT_EQ(seen.previous, rect(78, 100, 400, 500));
    EXPECT_EQ(seen.current, rect(38, 20, 360, 420));

    SizeWindow(window, 200, 100, true);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(60, 20, 160, 220));
    EXPECT_EQ(seen.attributes, UInt32{kWindowBoundsChangeSizeChanged});
    HIRect content{};
    HIViewGetFrame(contentViewOf(window), &content);
    EXPECT_EQ(content.size.width, 200);
    EXPECT_EQ(content.size.height, 100);

    const Rect structure = rect(0, 0, 200, 300);
    ASSERT_EQ(SetWindowBounds(window, kWindowStructureRgn, &structure), noErr);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(22, 0, 200, 300));
    EXPECT_EQ(seen.attributes,
              UInt32{kWindowBoundsChangeSizeChanged | kWindowBoundsChangeOriginChanged});
    recorder.clear();
    SetWindowBounds(window, kWindowStructureRgn, &structure);
    EXPECT_TRUE(recorder.sequence().empty()) << "no event when nothing changes";
}

TEST_F(WindowBoundsTest, AHandlerOfTheChangingEventDecidesTheNewBounds) {
    OwnedWindow window(kPlainWindowClass, kWindowNoAttributes, rect(0, 0, 100, 100));
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "changing", CallNext::No, noErr,
                     {{kEventClassWindow, kEventWindowBoundsChanging}},
                     [](EventHandlerCallRef, EventRef event) {
                         const Rect limited = rect(0, 0, 50, 50);
                         SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle,
                                           sizeof limited, &limited);
                     });
    SizeWindow(window, 300, 300, true);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(0, 0, 50, 50));
}

TEST_F(WindowBoundsTest, BadBoundsAndRegionsAreRefused) {
    OwnedWindow window;
    const Rect empty = rect(10, 10, 5, 20);
    EXPECT_EQ(SetWindowBounds(window, kWindowContentRgn, &empty), paramErr);
    const Rect good = rect(10, 10, 50, 50);
    EXPECT_EQ(SetWindowBounds(window, kWindowTitleBarRgn, &good), errWindowRegionCodeInvalid);
    EXPECT_EQ(SetWindowBounds(nullptr, kWindowContentRgn, &good), errInvalidWindowRef);
}

TEST_F(WindowBoundsTest, ZoomingComesBackToTheUserStateThatWasSet) {
    OwnedWindow window(kDocumentWindowClass,
                       kWindowStandardDocumentAttributes | kWindowStandardHandlerAttribute,
                       rect(100, 100, 400, 500));
    const Rect state = rect(200, 300, 350, 600);
    ASSERT_EQ(SetWindowUserState(window, &state), noErr);
    Rect read{};
    ASSERT_EQ(GetWindowUserState(window, &read), noErr);
    EXPECT_EQ(read, state);

    // Zoomed to the screen, then back to the user state rather than where it was.
    const Rect zoomed = rect(22, 0, 900, 1440);
    ASSERT_EQ(SetWindowBounds(window, kWindowStructureRgn, &zoomed), noErr);
    eventtest::ScopedEvent zoom(kEventClassWindow, kEventWindowZoom);
    ASSERT_EQ(SendEventToEventTarget(zoom.get(), GetWindowEventTarget(window)), noErr);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), state);
    EXPECT_EQ(SetWindowUserState(window, nullptr), paramErr);
    EXPECT_EQ(GetWindowUserState(nullptr, &read), errInvalidWindowRef);
}

TEST_F(WindowBoundsTest, ResizeLimitsAreKept) {
    OwnedWindow window;
    const HISize minimum{200, 150};
    ASSERT_EQ(SetWindowResizeLimits(window, &minimum, nullptr), noErr);
    HISize readMin{}, readMax{};
    ASSERT_EQ(GetWindowResizeLimits(window, &readMin, &readMax), noErr);
    EXPECT_EQ(readMin.width, 200);
    EXPECT_EQ(readMin.height, 150);
    EXPECT_GT(readMax.width, 10000) << "no maximum unless one is set";
}

TEST_F(WindowBoundsTest, WindowsMayTakeTheMainScreenBelowTheMenuBar) {
    Rect available{};
    ASSERT_EQ(GetAvailableWindowPositioningBounds(GetMainDevice(), &available), noErr);
    EXPECT_EQ(available, rect(22, 0, 900, 1440));
    ASSERT_EQ(GetAvailableWindowPositioningBounds(nullptr, &available), noErr);
    EXPECT_EQ(available, rect(22, 0, 900, 1440));
}

TEST_F(WindowBoundsTest, ShowingAndSizingMarkTheWindowForRedrawing) {
    OwnedWindow window(kDocumentWindowClass, kWindowNoAttributes, rect(100, 100, 200, 200));
    HIViewRef root = HIViewGetRoot(window);
    HIViewSetNeedsDisplay(root, false);
    ShowWindow(window);
    EXPECT_TRUE(HIViewGetNeedsDisplay(root));
    HIViewSetNeedsDisplay(root, false);
    MoveWindow(window, 0, 50, false);
    EXPECT_FALSE(HIViewGetNeedsDisplay(root)) << "moving alone redraws nothing";
    SizeWindow(window, 50, 50, true);
    EXPECT_TRUE(HIViewGetNeedsDisplay(root));
}

TEST_F(WindowBoundsTest, InvalidatedContentRectanglesStayUntilValidatedWhole) {
    OwnedWindow window;
    const auto& invalid = qvplat::Window::cast(window.get())->invalidRects();
    const Rect part = rect(10, 10, 20, 20);
    const Rect around = rect(0, 0, 50, 50);
    ASSERT_EQ(InvalWindowRect(window, &part), noErr);
    ASSERT_EQ(InvalWindowRect(window, &around), noErr);
    ASSERT_EQ(invalid.size(), 1u) << "the larger rectangle holds the smaller";
    ASSERT_EQ(ValidWindowRect(window, &part), noErr);
    EXPECT_EQ(invalid.size(), 1u) << "validating a part keeps the whole";
    ASSERT_EQ(ValidWindowRect(window, &around), noErr);
    EXPECT_TRUE(invalid.empty());
    EXPECT_EQ(InvalWindowRect(nullptr, &part), errInvalidWindowRef);
}

}  // namespace

namespace {

TEST_F(WindowBoundsTest, ZoomingFillsTheAvailableScreenAndComesBack) {
    OwnedWindow window(kDocumentWindowClass,
                       kWindowStandardDocumentAttributes | kWindowStandardHandlerAttribute,
                       rect(100, 100, 200, 300));
    eventtest::ScopedEvent zoom(kEventClassWindow, kEventWindowZoom);
    ASSERT_EQ(SendEventToEventTarget(zoom.get(), GetWindowEventTarget(window)), noErr);
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn), rect(22, 0, 900, 1440));
    ASSERT_EQ(SendEventToEventTarget(zoom.get(), GetWindowEventTarget(window)), noErr);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 200, 300));
}

TEST_F(WindowBoundsTest, CollapsingTakesTheWindowOffTheScreenUntilExpanded) {
    OwnedWindow window(kDocumentWindowClass,
                       kWindowStandardDocumentAttributes | kWindowStandardHandlerAttribute);
    ShowWindow(window);
    ASSERT_TRUE(IsWindowActive(window));
    eventtest::ScopedEvent collapse(kEventClassWindow, kEventWindowCollapse);
    ASSERT_EQ(SendEventToEventTarget(collapse.get(), GetWindowEventTarget(window)), noErr);
    EXPECT_TRUE(IsWindowCollapsed(window));
    EXPECT_FALSE(IsWindowActive(window));
    ASSERT_EQ(CollapseWindow(window, false), noErr);
    EXPECT_TRUE(IsWindowActive(window));
}

}  // namespace
