// Where the screen stands in a desktop window: filling as much of the drawable as its shape
// allows, by whole pixels once it fits, centred; and the screen point under a window point,
// whether the window's points are its pixels (X11) or each holds several (Wayland).

#include <gtest/gtest.h>

#include "Platform/Display/ScreenPlacement.h"
#include "Support/LabelledCase.h"

namespace {

using qvplat::PixelSize;
using qvplat::ScreenPlacement;

constexpr Rect kScreen{0, 0, 300, 400};  // 400 x 300

struct PlacementCase {
    const char* label;
    PixelSize window;
    PixelSize drawable;
    int left, top, width, height;
    double scale;
    Point windowPoint;
    Point screenPoint;
};
using qvtest::PrintTo;

class ScreenPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, PlacesTheScreenAndFindsThePointUnderTheMouse) {
    const PlacementCase& c = GetParam();
    const ScreenPlacement placement(kScreen, c.window, c.drawable);
    EXPECT_EQ(placement.left(), c.left);
    EXPECT_EQ(placement.top(), c.top);
    EXPECT_EQ(placement.width(), c.width);
    EXPECT_EQ(placement.height(), c.height);
    EXPECT_DOUBLE_EQ(placement.scale(), c.scale);
    const Point found = placement.screenPoint(c.windowPoint.h, c.windowPoint.v);
    EXPECT_EQ(found.h, c.screenPoint.h);
    EXPECT_EQ(found.v, c.screenPoint.v);
}

constexpr Point at(short h, short v) { return Point{.v = v, .h = h}; }

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenPlacementTest,
    testing::Values(PlacementCase{"the screen's own size",
                                  {400, 300},
                                  {400, 300},
                                  0,
                                  0,
                                  400,
                                  300,
                                  1,
                                  at(399, 299),
                                  at(399, 299)},
                    PlacementCase{"X11 at two pixels a point",
                                  {800, 600},
                                  {800, 600},
                                  0,
                                  0,
                                  800,
                                  600,
                                  2,
                                  at(201, 301),
                                  at(100, 150)},
                    PlacementCase{"Wayland at two pixels a point",
                                  {400, 300},
                                  {800, 600},
                                  0,
                                  0,
                                  800,
                                  600,
                                  2,
                                  at(100, 150),
                                  at(100, 150)},
                    PlacementCase{"wider than the screen's shape: centred, whole pixels",
                                  {900, 620},
                                  {900, 620},
                                  50,
                                  10,
                                  800,
                                  600,
                                  2,
                                  at(50, 10),
                                  at(0, 0)},
                    PlacementCase{"a little larger: still one pixel a pixel",
                                  {500, 350},
                                  {500, 350},
                                  50,
                                  25,
                                  400,
                                  300,
                                  1,
                                  at(49, 24),
                                  at(-1, -1)},
                    PlacementCase{"smaller than the screen: shrunk to fit",
                                  {200, 100},
                                  {200, 100},
                                  33,
                                  0,
                                  133,
                                  100,
                                  1.0 / 3,
                                  at(199, 99),
                                  at(499, 298)},
                    PlacementCase{"a drag beyond the window's edge goes on beyond the screen's",
                                  {800, 600},
                                  {800, 600},
                                  0,
                                  0,
                                  800,
                                  600,
                                  2,
                                  at(-10, 700),
                                  at(-5, 350)}));

}  // namespace
