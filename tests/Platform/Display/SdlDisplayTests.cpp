// The SDL2 back end shows the screen: the window's pixels are the screen's, one for one, or
// each screen pixel as a square of whole pixels at the desktop's scale, centred in a window of
// another shape with a black margin; and after a change only the parts composed again are
// copied, leaving the window equal to the screen still.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/Display/SdlTestSupport.h"

namespace {

using inputtest::ShownWindow;
using sdltest::drawnWindow;
using sdltest::showsTheScreen;
using sdltest::WindowImage;
using windowtest::rect;

class SdlDisplayTest : public sdltest::SdlDisplayTest {
protected:
    testing::AssertionResult windowShowsTheScreen() {
        idle();
        const WindowImage image = drawnWindow(display().window());
        return showsTheScreen([&image](int x, int y) { return image.at(x, y); }, image.width,
                              image.height, display().placement());
    }
};

TEST_F(SdlDisplayTest, TheWindowShowsTheScreenPixelForPixel) {
    ShownWindow window(rect(82, 40, 262, 360));
    EXPECT_TRUE(windowShowsTheScreen());
    EXPECT_EQ(display().placement().width(), kScreenWidth);
    EXPECT_EQ(display().placement().height(), kScreenHeight);
}

TEST_F(SdlDisplayTest, AtTheDesktopsScaleOfTwoEachScreenPixelIsTwoByTwo) {
    open("dummy", 2);
    ShownWindow window(rect(82, 40, 262, 360));
    EXPECT_TRUE(windowShowsTheScreen());
    EXPECT_EQ(display().placement().width(), 2 * kScreenWidth);
    EXPECT_EQ(display().placement().scale(), 2);
}

TEST_F(SdlDisplayTest, WhatChangesIsShownAgainAndNothingElseIsLost) {
    ShownWindow back(rect(82, 40, 262, 360));
    ShownWindow front(rect(40, 200, 120, 380));
    ASSERT_TRUE(windowShowsTheScreen());
    MoveWindow(front, 150, 150, false);
    EXPECT_TRUE(windowShowsTheScreen()) << "after a move";
    SelectWindow(back);
    EXPECT_TRUE(windowShowsTheScreen()) << "after a change of order";
    HideWindow(back);
    EXPECT_TRUE(windowShowsTheScreen()) << "after a window went";
}

TEST_F(SdlDisplayTest, AResizedWindowCentresTheScreenAtTheLargestWholeScale) {
    ShownWindow window(rect(82, 40, 262, 360));
    SDL_SetWindowSize(display().window(), 900, 620);
    takeDesktopEvents();
    EXPECT_TRUE(windowShowsTheScreen()) << "with a black margin around it";
    EXPECT_EQ(display().placement().left(), 50);
    EXPECT_EQ(display().placement().top(), 10);
    EXPECT_EQ(display().placement().scale(), 2);
}

}  // namespace
