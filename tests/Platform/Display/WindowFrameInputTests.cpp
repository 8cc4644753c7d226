// A person using a window's frame: the close, minimize, zoom and toolbar buttons send their
// requests when released on them, the title bar moves the window and the grow box sizes it within
// its limits.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/MacWindows.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using windowtest::boundsOf;
using windowtest::rect;

class WindowFrameInputTest : public inputtest::InputTest {};

Point centreOf(const Rect& r) { return point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

struct ButtonCase {
    const char* label;
    WindowRegionCode region;
    UInt32 request;
};
using qvtest::PrintTo;

class WindowButtonTest : public WindowFrameInputTest,
                         public testing::WithParamInterface<ButtonCase> {
protected:
    // With every button a title bar can have.
    struct ButtonsWindow : ShownWindow {
        ButtonsWindow()
            : ShownWindow(rect(100, 100, 400, 500), kDocumentWindowClass,
                          kWindowStandardDocumentAttributes | kWindowToolbarButtonAttribute) {}
    };
    void record(WindowRef window) {
        recorder.install(GetWindowEventTarget(window), "request", CallNext::No, noErr,
                         {{kEventClassWindow, GetParam().request}});
    }
    EventRecorder recorder;
};

TEST_P(WindowButtonTest, AReleaseOnTheButtonSendsItsRequest) {
    ButtonsWindow window;
    record(window);
    clickAt(centreOf(boundsOf(window, GetParam().region)));
    EXPECT_EQ(recorder.sequence(), Sequence{"request"});
}

TEST_P(WindowButtonTest, AReleaseOffTheButtonSendsNothing) {
    ButtonsWindow window;
    record(window);
    Point on = centreOf(boundsOf(window, GetParam().region));
    dragMouse(on, point(on.h, on.v + 30));
    EXPECT_EQ(recorder.sequence(), Sequence{});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WindowButtonTest,
    testing::Values(ButtonCase{"close", kWindowCloseBoxRgn, kEventWindowClose},
                    ButtonCase{"minimize", kWindowCollapseBoxRgn, kEventWindowCollapse},
                    ButtonCase{"zoom", kWindowZoomBoxRgn, kEventWindowZoom},
                    ButtonCase{"toolbar", kWindowToolbarButtonRgn, kEventWindowToolbarSwitchMode}));

TEST_F(WindowFrameInputTest, TheToolbarButtonStaysAtTheRightOfTheTitleBar) {
    ShownWindow window(rect(100, 100, 400, 500), kDocumentWindowClass,
                       kWindowToolbarButtonAttribute | kWindowResizableAttribute);
    EXPECT_EQ(boundsOf(window, kWindowToolbarButtonRgn), rect(82, 478, 96, 492));
    SizeWindow(window, 600, 300, false);
    EXPECT_EQ(boundsOf(window, kWindowToolbarButtonRgn), rect(82, 678, 96, 692));
    ShownWindow plain;
    Rect none{};
    EXPECT_EQ(GetWindowBounds(plain, kWindowToolbarButtonRgn, &none), errWindowRegionCodeInvalid);
}

TEST_F(WindowFrameInputTest, DraggingTheTitleBarMovesTheWindowAsAPersonsDrag) {
    ShownWindow window(rect(100, 100, 400, 500));
    UInt32 attributes = 0;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "changed", CallNext::No, noErr,
                     {{kEventClassWindow, kEventWindowBoundsChanged}},
                     [&](EventHandlerCallRef, EventRef e) {
                         GetEventParameter(e, kEventParamAttributes, typeUInt32, nullptr,
                                           sizeof attributes, nullptr, &attributes);
                     });
    dragMouse(point(300, 90), point(340, 150));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(160, 140, 460, 540));
    EXPECT_TRUE(attributes & kWindowBoundsChangeUserDrag);
    EXPECT_TRUE(attributes & kWindowBoundsChangeOriginChanged);
}

TEST_F(WindowFrameInputTest, TheTitleBarStaysBelowTheMenuBar) {
    ShownWindow window(rect(100, 100, 400, 500));
    dragMouse(point(300, 90), point(300, 0));
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn).top, 22);
}

TEST_F(WindowFrameInputTest, TheGrowBoxSizesTheWindowWithinItsLimits) {
    ShownWindow window(rect(100, 100, 400, 500));
    HISize minimum{200, 150};
    HISize maximum{600, 400};
    SetWindowResizeLimits(window, &minimum, &maximum);
    Point grow = centreOf(boundsOf(window, kWindowGrowRgn));
    dragMouse(grow, point(grow.h + 50, grow.v + 20));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 420, 550));
    dragMouse(centreOf(boundsOf(window, kWindowGrowRgn)), point(0, 900));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 500, 300))
        << "no narrower than the least width, no higher than the greatest height";
}

TEST_F(WindowFrameInputTest, AWindowThatCannotBeResizedHasNoGrowBox) {
    ShownWindow window(rect(100, 100, 400, 500), kDocumentWindowClass, kWindowCloseBoxAttribute);
    dragMouse(point(495, 395), point(600, 500));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 400, 500));
}

}  // namespace
