// QV_Window: opening from a class or a nib with its registration and handler, the opening
// failure, showing and hiding with and without the zoom, sizes within the limits, placement in
// the corners of the screen, and what a person's close box does to the object.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/ThemeCursor.h"
#include "QV_Lib/Windows/QV_Window.h"
#include "Support/QV_Lib/Windows/QV_WindowTestSupport.h"

namespace {

using inputtest::RecordingButton;
using qvwindowtest::expectOpenError;
using windowtest::boundsOf;
using windowtest::rect;

const std::string kWindowFile = "QV_Lib/Windows/QV_Window";

class QV_WindowTest : public qvwindowtest::WindowsTest {};

const Rect kBounds = rect(100, 100, 400, 500);

TEST_F(QV_WindowTest, OpenMakesARegisteredWindowThatTakesItsEventsAndTheStandardHandling) {
    QV_Window window;
    window.Open("\x83\x81\x83\x82", &kBounds, kDocumentWindowClass, kWindowCloseBoxAttribute,
                false);  // "メモ" in Mac Japanese
    ASSERT_NE(window.mWindow, nullptr);
    EXPECT_FALSE(window.IsShow());
    WindowAttributes attributes = 0;
    GetWindowAttributes(window.mWindow, &attributes);
    EXPECT_EQ(attributes, kWindowCloseBoxAttribute | kWindowStandardHandlerAttribute);
    Boolean tracking = false;
    IsAutomaticControlDragTrackingEnabledForWindow(window.mWindow, &tracking);
    EXPECT_TRUE(tracking);
    QV_Window* registered = nullptr;
    ASSERT_EQ(
        GetWindowProperty(window.mWindow, 'QVLB', 'QVWN', sizeof registered, nullptr, &registered),
        noErr);
    EXPECT_EQ(registered, &window);
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title, "\x83\x81\x83\x82");
    Rect port{-1, -1, -1, -1};
    window.GetBounds(&port);
    EXPECT_EQ(port, rect(0, 0, 300, 400));
    EXPECT_NE(window.mHandler, nullptr);
}

TEST_F(QV_WindowTest, OpeningTwiceOrWithWhatThePlatformRefusesFailsWithMinus4001) {
    QV_Window window;
    window.Open("First", &kBounds, kDocumentWindowClass, kWindowNoAttributes, false);
    WindowRef first = window.mWindow;
    expectOpenError(
        [&] { window.Open("Second", &kBounds, kDocumentWindowClass, kWindowNoAttributes, true); },
        kWindowFile, "Open on an open window");
    expectOpenError([&] { window.OpenFromNib(nullptr, "Windows", "Panel", true); }, kWindowFile,
                    "OpenFromNib on an open window");
    EXPECT_EQ(window.mWindow, first);
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title, "First");
    EXPECT_FALSE(window.IsShow());

    const Rect empty = rect(100, 100, 100, 100);
    const struct {
        const char* label;
        const Rect* bounds;
        WindowClass windowClass;
    } refused[] = {
        {"no bounds", nullptr, kDocumentWindowClass},
        {"empty bounds", &empty, kDocumentWindowClass},
        {"no such class", &kBounds, 99},
    };
    for (const auto& c : refused) {
        QV_Window other;
        expectOpenError(
            [&] { other.Open(nullptr, c.bounds, c.windowClass, kWindowNoAttributes, false); },
            kWindowFile, c.label);
        EXPECT_EQ(other.mWindow, nullptr) << c.label;
    }
}

TEST_F(QV_WindowTest, OpenFromNibMakesTheNamedWindowOfTheMainBundleOrFailsWithMinus4001) {
    QV_Window window;
    window.OpenFromNib(nullptr, "Windows", "Panel", false);
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title, "Panel");
    EXPECT_FALSE(window.IsShow());
    QV_Window* registered = nullptr;
    GetWindowProperty(window.mWindow, 'QVLB', 'QVWN', sizeof registered, nullptr, &registered);
    EXPECT_EQ(registered, &window);

    const struct {
        const char* label;
        const char* nib;
        const char* name;
    } refused[] = {
        {"no such nib", "Missing", "Panel"},
        {"no such window", "Windows", "Missing"},
        {"a menu's name", "Views", "Context"},
        {"no name", "Windows", nullptr},
    };
    for (const auto& c : refused) {
        QV_Window other;
        expectOpenError([&] { other.OpenFromNib(nullptr, c.nib, c.name, true); }, kWindowFile,
                        c.label);
        EXPECT_EQ(other.mWindow, nullptr) << c.label;
    }
}

TEST_F(QV_WindowTest, ShowingZoomsOpenOnTheClockAndFocusesTheFirstViewThatTakesIt) {
    QV_Window window;
    window.Open("Zoom", &kBounds, kDocumentWindowClass, kWindowNoAttributes, false);
    RecordingButton first(windowtest::contentViewOf(window.mWindow), CGRectMake(10, 10, 50, 20));
    RecordingButton focusable(windowtest::contentViewOf(window.mWindow),
                              CGRectMake(10, 40, 50, 20));
    focusable.takesFocus = true;
    EventTime start = now();
    EXPECT_EQ(window.Show(), noErr);
    EXPECT_NEAR(now() - start, kWindowTransitionDuration, 0.02);
    EXPECT_TRUE(window.IsShow());
    ControlRef focus = nullptr;
    GetKeyboardFocus(window.mWindow, &focus);
    EXPECT_EQ(focus, focusable.get());

    start = now();
    EXPECT_EQ(window.Show(), noErr) << "visible already";
    EXPECT_EQ(now(), start);

    SetThemeCursor(kThemeWatchCursor);
    EXPECT_EQ(window.Hide(), noErr);
    EXPECT_NEAR(now() - start, kWindowTransitionDuration, 0.02);
    EXPECT_FALSE(window.IsShow());
    EXPECT_EQ(qvplat::currentThemeCursor(), ThemeCursor{kThemeArrowCursor});
    SetThemeCursor(kThemeWatchCursor);
    start = now();
    EXPECT_EQ(window.Hide(), noErr);
    EXPECT_EQ(now(), start);
    EXPECT_EQ(qvplat::currentThemeCursor(), ThemeCursor{kThemeWatchCursor})
        << "hiding a hidden window sets no cursor";
}

TEST_F(QV_WindowTest, WithoutTheZoomFlagShowingAndHidingAreImmediate) {
    QV_Window window;
    window.mFlags = 0;
    window.Open("Plain", &kBounds, kDocumentWindowClass, kWindowNoAttributes, true);
    const EventTime start = now();
    EXPECT_TRUE(window.IsShow());
    window.Hide();
    EXPECT_FALSE(window.IsShow());
    window.Show();
    EXPECT_TRUE(window.IsShow());
    EXPECT_EQ(now(), start);
}

TEST_F(QV_WindowTest, SetSizeKeepsWithinTheResizeLimits) {
    QV_Window window;
    window.Open("Size", &kBounds, kDocumentWindowClass, kWindowNoAttributes, false);
    CGSize minimum{200.9f, 100}, maximum{800, 600.5f};
    window.SetResizeLimits(&minimum, &maximum);
    CGSize readMin{}, readMax{};
    window.GetResizeLimits(&readMin, &readMax);
    EXPECT_EQ(readMin.width, 200.9f);
    EXPECT_EQ(readMax.height, 600.5f);
    const struct {
        const char* label;
        int width, height;
        Rect content;
    } cases[] = {
        {"below the minimum", 10, 10, rect(100, 100, 200, 300)},
        {"above the maximum", 5000, 5000, rect(100, 100, 700, 900)},
        {"between", 300, 250, rect(100, 100, 350, 400)},
        {"mixed", 10, 5000, rect(100, 100, 700, 300)},
    };
    for (const auto& c : cases) {
        window.SetSize(c.width, c.height, true);
        EXPECT_EQ(boundsOf(window.mWindow, kWindowContentRgn), c.content) << c.label;
    }
}

TEST_F(QV_WindowTest, RepositionPutsTheWholeWindowInACornerOfTheAvailableScreen) {
    QV_Window window;
    window.Open("Corner", &kBounds, kDocumentWindowClass, kWindowNoAttributes, false);
    // 400 x 322 with its title bar; the screen's available bounds are (22, 0)-(900, 1440).
    const struct {
        int corner;
        Rect structure;
    } cases[] = {
        {1, rect(22, 1040, 344, 1440)},  {2, rect(578, 0, 900, 400)},
        {3, rect(578, 1040, 900, 1440)}, {0, rect(22, 0, 344, 400)},
        {7, rect(22, 0, 344, 400)},      {-1, rect(22, 0, 344, 400)},
    };
    for (const auto& c : cases) {
        window.RepositionWindowOnScreen(c.corner);
        EXPECT_EQ(boundsOf(window.mWindow, kWindowStructureRgn), c.structure) << c.corner;
    }
}

TEST_F(QV_WindowTest, WithoutAWindowEverythingIsHarmlessAndEmpty) {
    QV_Window window;
    EXPECT_EQ(window.mFlags, UInt32{QV_Window::kFlagZoomTransition});
    std::string title = "left over";
    window.GetTitle(title);
    EXPECT_EQ(title, "");
    Rect port{-1, -1, -1, -1};
    window.GetBounds(&port);
    EXPECT_EQ(port, rect(0, 0, 0, 0));
    EXPECT_FALSE(window.IsShow());
    EXPECT_EQ(window.Show(), noErr);
    EXPECT_EQ(window.Hide(), noErr);
    window.SetTitle("x");
    window.SetSize(10, 10, true);
    window.RepositionWindowOnScreen(1);
    window.Select();
    window.Close();
    EXPECT_EQ(window.mWindow, nullptr);
}

TEST_F(QV_WindowTest, ClosingHidesAndDisposesOfTheWindowAndItCanOpenAgain) {
    QV_Window window;
    window.mFlags = 0;
    window.Open("Once", &kBounds, kDocumentWindowClass, kWindowNoAttributes, true);
    window.Close();
    EXPECT_EQ(window.mWindow, nullptr);
    EXPECT_EQ(FrontWindow(), nullptr);
    window.Open("Twice", &kBounds, kDocumentWindowClass, kWindowNoAttributes, true);
    EXPECT_TRUE(window.IsShow());
}

TEST_F(QV_WindowTest, APersonsCloseBoxClosesTheWindowAndTheObjectLetsGoOfIt) {
    QV_Window window;
    window.mFlags = 0;
    window.Open("Closable", &kBounds, kDocumentWindowClass, kWindowCloseBoxAttribute, true);
    Rect box = boundsOf(window.mWindow, kWindowCloseBoxRgn);
    clickAt(inputtest::point((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    EXPECT_EQ(window.mWindow, nullptr) << "the standard handling went on and closed it";
    EXPECT_EQ(FrontWindow(), nullptr);
    window.Close();
}

TEST_F(QV_WindowTest, AskedToGiveUpTheFocusTheWindowClearsIt) {
    QV_Window window;
    window.mFlags = 0;
    window.Open("Focus", &kBounds, kDocumentWindowClass, kWindowNoAttributes, true);
    RecordingButton field(windowtest::contentViewOf(window.mWindow), CGRectMake(10, 10, 50, 20));
    field.takesFocus = true;
    ASSERT_EQ(SetKeyboardFocus(window.mWindow, field, kControlFocusNextPart), noErr);
    // The platform asks this when the focus moves out of the window's content.
    eventtest::ScopedEvent relinquish(kEventClassWindow, kEventWindowFocusRelinquish);
    EXPECT_EQ(SendEventToEventTarget(relinquish.get(), GetWindowEventTarget(window.mWindow)),
              eventNotHandledErr);
    ControlRef focus = field.get();
    GetKeyboardFocus(window.mWindow, &focus);
    EXPECT_EQ(focus, nullptr);
}

}  // namespace
