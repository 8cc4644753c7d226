// The window server's drawing pass: invalidation leads it to draw before the loop waits;
// kEventControlDraw goes down the view tree in order, each view clipped to its part, with a
// context, the region and the window's port; kEventWindowDrawContent comes between the
// background and the views; only what changed is drawn and composed again, and the screen so
// kept equals one drawn and composed from nothing. Pixels are read back from the window's image
// and the screen.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Display/Compositor.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Files/Files.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/Controls.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using drawingtest::OwnedImage;
using drawingtest::pixelAt;
using eventtest::CallNext;
using inputtest::ShownWindow;
using windowtest::rect;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// What one kEventControlDraw brought.
struct DrawSeen {
    std::string view;
    bool hadContext = false;
    Rect region{};  // the region's bounds, in the view's coordinates
    CGrafPtr port = nullptr;
    bool portCurrent = false;
    Rect portClip{};  // the port's clip bounds, in the port's coordinates
};

// A view that records each draw and fills all it may draw into with its colour, so that the
// pixels show the clip it was given.
class PaintingView {
public:
    PaintingView(HIViewRef parent, HIRect frame, std::string name, std::vector<DrawSeen>& seen,
                 float red, float blue)
        : view_(viewtest::addView(parent, frame)),
          name_(std::move(name)),
          seen_(seen),
          red_(red),
          blue_(blue) {
        static constexpr EventTypeSpec kDraw{kEventClassControl, kEventControlDraw};
        InstallEventHandler(HIObjectGetEventTarget(view_), &handle, 1, &kDraw, this, nullptr);
    }
    operator HIViewRef() const { return view_; }

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        return static_cast<PaintingView*>(userData)->draw(event);
    }

    OSStatus draw(EventRef event) {
        DrawSeen seen{.view = name_};
        CGContextRef context = nullptr;
        seen.hadContext = GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef,
                                            nullptr, sizeof context, nullptr, &context) == noErr;
        RgnHandle region = nullptr;
        if (GetEventParameter(event, kEventParamRgnHandle, typeQDRgnHandle, nullptr, sizeof region,
                              nullptr, &region) == noErr) {
            GetRegionBounds(region, &seen.region);
        }
        GetEventParameter(event, kEventParamGrafPort, typeGrafPtr, nullptr, sizeof seen.port,
                          nullptr, &seen.port);
        if (seen.port) {
            seen.portCurrent = GetQDGlobalsThePort() == seen.port;
            RgnHandle clip = NewRgn();
            GetPortClipRegion(seen.port, clip);
            GetRegionBounds(clip, &seen.portClip);
            DisposeRgn(clip);
        }
        seen_.push_back(seen);
        if (context) {
            CGContextSetRGBFillColor(context, red_, 0, blue_, 1);
            CGContextFillRect(context, CGRectMake(-1000, -1000, 3000, 3000));
        }
        return noErr;
    }

    HIViewRef view_;
    std::string name_;
    std::vector<DrawSeen>& seen_;
    float red_;
    float blue_;
};

std::vector<std::string> namesOf(const std::vector<DrawSeen>& seen) {
    std::vector<std::string> names;
    for (const DrawSeen& each : seen) names.push_back(each.view);
    return names;
}

// Runs the loop as an application's would, until it has waited with nothing to do.
void idle() {
    qvplat::EventLoop::main().runUntil([] { return false; }, 0.1);
}

class ScreenDrawingTest : public inputtest::InputTest {
protected:
    std::vector<DrawSeen> seen;
};

TEST_F(ScreenDrawingTest, InvalidationIsDrawnBeforeTheLoopWaitsAndOnlyThen) {
    ShownWindow window;
    PaintingView view(window.content(), CGRectMake(10, 20, 30, 40), "view", seen, 1, 0);
    idle();
    ASSERT_EQ(seen.size(), 1u) << "a new window is drawn once";
    EXPECT_TRUE(seen[0].hadContext);
    EXPECT_EQ(seen[0].region, rect(0, 0, 40, 30)) << "the whole view, in its own coordinates";
    EXPECT_EQ(seen[0].port, GetWindowPort(window));
    EXPECT_TRUE(seen[0].portCurrent) << "the port is current while the view draws";
    EXPECT_EQ(seen[0].portClip, rect(20, 10, 60, 40)) << "clipped to the view, in the port";

    idle();
    EXPECT_EQ(seen.size(), 1u) << "nothing is drawn again while nothing is invalid";
    HIViewSetNeedsDisplay(view, true);
    idle();
    EXPECT_EQ(seen.size(), 2u) << "drawn again once it asked to be";
}

// A text engine draws a typed character into the port at once, outside any draw pass.
TEST_F(ScreenDrawingTest, DrawingIntoAWindowsPortOutsideItsDrawingShowsOnTheScreen) {
    ShownWindow window(rect(100, 100, 400, 500));
    idle();
    ASSERT_EQ(pixelAt(qvplat::screenImage(), 150, 130), kWhite);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(window));
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect part = rect(20, 40, 50, 90);
    PaintRect(&part);
    SetPort(saved);
    idle();
    cairo_surface_t* screen = qvplat::screenImage();
    EXPECT_EQ(pixelAt(screen, 150, 130), kRed) << "the painted part, at the content's place";
    EXPECT_EQ(pixelAt(screen, 195, 130), kWhite) << "and no more";
}

TEST_F(ScreenDrawingTest, ParentsDrawBeforeChildrenAndSiblingsFromTheBack) {
    ShownWindow window;
    PaintingView parent(window.content(), CGRectMake(0, 0, 200, 200), "parent", seen, 0, 1);
    PaintingView back(parent, CGRectMake(10, 10, 50, 50), "back", seen, 1, 0);
    PaintingView front(parent, CGRectMake(30, 30, 50, 50), "front", seen, 0, 1);
    PaintingView hidden(parent, CGRectMake(100, 100, 20, 20), "hidden", seen, 1, 0);
    HIViewSetVisible(hidden, false);
    PaintingView underHidden(hidden, CGRectMake(0, 0, 10, 10), "under hidden", seen, 1, 0);
    OwnedImage image(qvplat::windowImage(window));
    EXPECT_EQ(namesOf(seen), (std::vector<std::string>{"parent", "back", "front"}));
    const int title = 22;
    EXPECT_EQ(pixelAt(image.get(), 35, title + 35), kBlue) << "the front sibling covers the back";
    EXPECT_EQ(pixelAt(image.get(), 15, title + 15), kRed);
    EXPECT_EQ(pixelAt(image.get(), 105, title + 105), kBlue) << "the hidden view left its parent";
}

TEST_F(ScreenDrawingTest, AViewDrawsOnlyWithinItselfAndItsSuperviews) {
    ShownWindow window;
    PaintingView parent(window.content(), CGRectMake(0, 0, 100, 100), "parent", seen, 0, 1);
    PaintingView overhanging(parent, CGRectMake(80, 80, 50, 50), "overhanging", seen, 1, 0);
    OwnedImage image(qvplat::windowImage(window));
    const int title = 22;
    EXPECT_EQ(pixelAt(image.get(), 90, title + 90), kRed);
    EXPECT_EQ(pixelAt(image.get(), 110, title + 90), kWhite) << "cut at its superview's edge";
    EXPECT_EQ(pixelAt(image.get(), 150, title + 150), kWhite) << "the views paint nothing else";
    EXPECT_EQ(seen.back().region, rect(0, 0, 20, 20)) << "the region is the part that shows";
}

TEST_F(ScreenDrawingTest, DrawContentComesAfterTheBackgroundAndBeforeTheViews) {
    ShownWindow window;
    Rect portClip{};
    bool portCurrent = false;
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "content", CallNext::No, noErr,
                     {{kEventClassWindow, kEventWindowDrawContent}},
                     [&](EventHandlerCallRef, EventRef) {
                         portCurrent = GetQDGlobalsThePort() == GetWindowPort(window);
                         RgnHandle clip = NewRgn();
                         GetClip(clip);
                         GetRegionBounds(clip, &portClip);
                         DisposeRgn(clip);
                         // QuickDraw content, where the views do not cover it.
                         RGBColor blue{0, 0, 0xFFFF};
                         RGBForeColor(&blue);
                         const Rect all = rect(0, 0, 300, 400);
                         PaintRect(&all);
                     });
    PaintingView view(window.content(), CGRectMake(0, 0, 50, 50), "view", seen, 1, 0);
    OwnedImage image(qvplat::windowImage(window));
    EXPECT_TRUE(portCurrent);
    EXPECT_EQ(portClip, rect(0, 0, 300, 400)) << "clipped to the part drawn: all of it";
    EXPECT_EQ(pixelAt(image.get(), 10, 22 + 10), kRed) << "the view draws over the content";
    EXPECT_EQ(pixelAt(image.get(), 200, 22 + 200), kBlue);
    EXPECT_EQ(namesOf(seen), std::vector<std::string>{"view"});
}

TEST_F(ScreenDrawingTest, AViewThatDrawsWithQuickDrawPaintsOnlyItselfInThePort) {
    ShownWindow window;
    HIViewRef view = viewtest::addView(window.content(), CGRectMake(20, 30, 40, 10));
    eventtest::EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(view), "draw", CallNext::No, noErr,
                     {{kEventClassControl, kEventControlDraw}},
                     [](EventHandlerCallRef, EventRef e) {
                         CGrafPtr port = nullptr;
                         GetEventParameter(e, kEventParamGrafPort, typeGrafPtr, nullptr,
                                           sizeof port, nullptr, &port);
                         SetPort(port);
                         RGBColor red{0xFFFF, 0, 0};
                         RGBForeColor(&red);
                         Rect everything{};
                         GetPortBounds(port, &everything);
                         PaintRect(&everything);
                     });
    OwnedImage image(qvplat::windowImage(window));
    const int title = 22;
    EXPECT_EQ(pixelAt(image.get(), 20, title + 30), kRed);
    EXPECT_EQ(pixelAt(image.get(), 59, title + 39), kRed);
    EXPECT_EQ(pixelAt(image.get(), 60, title + 39), kWhite) << "the port is clipped to the view";
    EXPECT_EQ(pixelAt(image.get(), 20, title + 40), kWhite);
}

TEST_F(ScreenDrawingTest, TheContentStartsFromTheWindowsThemeBackground) {
    ShownWindow document;
    ShownWindow dialog(rect(500, 500, 600, 700), kMovableModalWindowClass, kWindowNoAttributes);
    const int title = 22;
    OwnedImage plain(qvplat::windowImage(document));
    EXPECT_EQ(pixelAt(plain.get(), 50, title + 50), kWhite) << "a document is white";
    OwnedImage grey(qvplat::windowImage(dialog));
    EXPECT_EQ(pixelAt(grey.get(), 50, title + 50), 0xFFECECECu) << "a dialog is grey";
    ASSERT_EQ(SetThemeWindowBackground(document, kThemeBrushDrawerBackground, true), noErr);
    OwnedImage given(qvplat::windowImage(document));
    EXPECT_EQ(pixelAt(given.get(), 50, title + 50), 0xFFE3E3E3u) << "the background it was given";
}

TEST_F(ScreenDrawingTest, AChangedControlIsDrawnAndComposedAloneWhereItIs) {
    ShownWindow window;
    PaintingView changing(window.content(), CGRectMake(10, 10, 40, 20), "changing", seen, 1, 0);
    PaintingView other(window.content(), CGRectMake(100, 100, 40, 20), "other", seen, 0, 1);
    qvplat::Compositor::the().update();
    seen.clear();
    HIViewSetNeedsDisplay(changing, true);
    const std::vector<Rect> composed = qvplat::Compositor::the().update();
    EXPECT_EQ(namesOf(seen), std::vector<std::string>{"changing"});
    const Rect content = windowtest::boundsOf(window, kWindowContentRgn);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0],
              rect(content.top + 10, content.left + 10, content.top + 30, content.left + 50));
}

TEST_F(ScreenDrawingTest, TheScreenKeptUpToDateEqualsOneComposedFromNothing) {
    ShownWindow back(rect(150, 300, 450, 800));
    ShownWindow front;
    PaintingView view(front.content(), CGRectMake(10, 10, 40, 20), "view", seen, 1, 0);
    ControlRef bar = nullptr;
    const Rect barBounds = rect(60, 10, 75, 210);
    ASSERT_EQ(CreateScrollBarControl(front, &barBounds, 0, 0, 10, 10, false, nullptr, &bar), noErr);
    ControlRef field = nullptr;
    const Rect fieldBounds = rect(90, 10, 112, 150);
    ASSERT_EQ(
        CreateEditUnicodeTextControl(front, &fieldBounds, CFSTR("03"), false, nullptr, &field),
        noErr);
    auto sameAsComposedAgain = [&](const char* after) {
        cairo_surface_t* screen = qvplat::screenImage();
        const int stride = cairo_image_surface_get_stride(screen);
        const std::size_t size =
            static_cast<std::size_t>(stride) * cairo_image_surface_get_height(screen);
        std::vector<unsigned char> kept(cairo_image_surface_get_data(screen),
                                        cairo_image_surface_get_data(screen) + size);
        for (WindowRef window : {back.get(), front.get()}) {
            HIViewSetNeedsDisplay(HIViewGetRoot(window), true);
        }
        qvplat::wholeScreenImage();
        EXPECT_EQ(std::memcmp(kept.data(), cairo_image_surface_get_data(screen), size), 0)
            << "after " << after;
    };
    sameAsComposedAgain("showing");
    SetControl32BitMaximum(bar, 1000);
    sameAsComposedAgain("widening a scroll bar's range, its value kept");
    SetControl32BitMinimum(bar, -1000);
    sameAsComposedAgain("lowering its minimum, its value kept");
    SetKeyboardFocus(front, field, kControlFocusNextPart);
    sameAsComposedAgain("focusing a field, its ring past its bounds");
    HIViewMoveBy(field, 40, 30);
    sameAsComposedAgain("moving the focused field");
    ClearKeyboardFocus(front);
    sameAsComposedAgain("the field losing the focus");
    HIViewMoveBy(view, 30, 5);
    sameAsComposedAgain("moving a view");
    MoveWindow(front, 400, 300, false);
    sameAsComposedAgain("moving the front window over the other");
    SelectWindow(back);
    sameAsComposedAgain("bringing the other to the front");
    SizeWindow(back, 200, 100, true);
    sameAsComposedAgain("sizing a window");
    HideWindow(back);
    sameAsComposedAgain("hiding a window");
}

TEST_F(ScreenDrawingTest, ScreenAndWindowImagesAreWrittenAsPNG) {
    windowtest::OwnedWindow hidden(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   rect(100, 100, 200, 300));
    const std::string folder = std::getenv("HOME");
    EXPECT_EQ(qvplat::writeScreenPNG(folder + "/screen.png"), noErr);
    EXPECT_EQ(qvplat::writeWindowPNG(hidden, folder + "/window.png"), noErr)
        << "a hidden window is drawn for its image";
    OwnedImage image(qvplat::windowImage(hidden));
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 200);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), 100 + 22) << "with the title bar";
    EXPECT_EQ(qvplat::writeWindowPNG(nullptr, folder + "/none.png"), paramErr);
    EXPECT_EQ(qvplat::writeScreenPNG("/nonexistent/folder/screen.png"), ioErr);
}

}  // namespace
