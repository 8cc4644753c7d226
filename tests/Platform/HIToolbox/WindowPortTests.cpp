// Window ports: made once with the content's size and following it, kept while locked, gone
// with the window; and a theme brush as a window's background.
#include <gtest/gtest.h>

#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using qdtest::rect;

class WindowPort : public eventtest::EventsTest {};

TEST_F(WindowPort, IsMadeOnceWithTheContentSizeAndFollowsIt) {
    windowtest::OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   windowtest::rect(100, 100, 300, 400));
    CGrafPtr port = GetWindowPort(window);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(GetWindowPort(window), port) << "one port per window";
    EXPECT_EQ(GetWindowFromPort(port), window.get());
    Rect bounds{};
    EXPECT_EQ(*GetPortBounds(port, &bounds), rect(0, 0, 300, 200));

    SizeWindow(window, 120, 80, false);
    EXPECT_EQ(*GetPortBounds(port, &bounds), rect(0, 0, 120, 80));
}

TEST_F(WindowPort, KeepsItsPixelsWhileLockedAndCatchesUpAfter) {
    windowtest::OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   windowtest::rect(100, 100, 200, 200));
    CGrafPtr port = GetWindowPort(window);
    PixMapHandle pixels = GetPortPixMap(port);
    LockPixels(pixels);
    Ptr base = GetPixBaseAddr(pixels);
    SizeWindow(window, 50, 50, false);
    Rect bounds{};
    EXPECT_EQ(*GetPortBounds(GetWindowPort(window), &bounds), rect(0, 0, 100, 100));
    EXPECT_EQ(GetPixBaseAddr(pixels), base);
    UnlockPixels(pixels);
    EXPECT_EQ(*GetPortBounds(GetWindowPort(window), &bounds), rect(0, 0, 50, 50));
}

TEST_F(WindowPort, GoesWithTheWindow) {
    CGrafPtr port = nullptr;
    {
        windowtest::OwnedWindow window;
        port = GetWindowPort(window);
        SetPort(port);
    }
    EXPECT_EQ(GetWindowFromPort(port), nullptr) << "the port is gone";
    EXPECT_EQ(GetQDGlobalsThePort(), nullptr) << "and no longer current";
    EXPECT_EQ(GetWindowPort(nullptr), nullptr);
}

TEST(SetThemeWindowBackground, GivesTheWindowsPortTheBrushAndKeepsTheCurrentPort) {
    qdtest::TestWorld world;
    Rect content = qdtest::rect(40, 60, 140, 110);
    WindowRef window = nullptr;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
    EXPECT_EQ(SetThemeWindowBackground(window, kThemeBrushDrawerBackground, true), noErr);
    EXPECT_EQ(GetQDGlobalsThePort(), world.world()) << "the test's world is still current";

    CGrafPtr port = GetWindowPort(window);
    SetPort(port);
    Rect all = qdtest::rect(0, 0, 100, 50);
    EraseRect(&all);
    PixMapHandle pixels = GetPortPixMap(port);
    const char* base = GetPixBaseAddr(pixels);
    const int rowBytes = (**pixels).rowBytes & kRowBytesMask;
    EXPECT_EQ(*reinterpret_cast<const UInt32*>(base + 10 * rowBytes + 20 * 4) & 0xFFFFFF,
              0xE3E3E3u);
    world.makeCurrent();
    DisposeWindow(window);
}

TEST(SetThemeWindowBackground, RefusesNoWindow) {
    EXPECT_EQ(SetThemeWindowBackground(nullptr, kThemeBrushDrawerBackground, false), paramErr);
}

TEST_F(WindowPort, LocalPointsAreTheContentsAndOtherPortsHaveTheScreens) {
    windowtest::OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   windowtest::rect(100, 150, 300, 400));
    GrafPtr before = nullptr;
    GetPort(&before);
    SetPort(GetWindowPort(window));
    Point point{.v = 120, .h = 160};
    GlobalToLocal(&point);
    EXPECT_EQ(point.v, 20);
    EXPECT_EQ(point.h, 10);
    LocalToGlobal(&point);
    EXPECT_EQ(point.v, 120);
    EXPECT_EQ(point.h, 160);
    MoveWindow(window, 0, 50, false);
    GlobalToLocal(&point);
    EXPECT_EQ(point.v, 70) << "the port follows the window";
    EXPECT_EQ(point.h, 160);

    SetPort(nullptr);
    point = Point{.v = 5, .h = 6};
    GlobalToLocal(&point);
    EXPECT_EQ(point.v, 5) << "no window's port: screen coordinates";
    EXPECT_EQ(point.h, 6);
    SetPort(before);
}

}  // namespace
