// Offscreen worlds and window ports: depth and bounds, refused requests, locked pixels, ports
// that follow their window, and a port written as PNG reading back with the same pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>

#include "Platform/Display/GraphicsDevice.h"
#include "Platform/Graphics/PortImage.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/WindowTestSupport.h"
#include "QuickDrawTestWorld.h"
#include "Support/LabelledCase.h"

namespace {

using qdtest::rect;
using qdtest::RectArg;
using qdtest::TestWorld;

struct DepthCase {
    short depth;
    short pixelSize;
};

[[maybe_unused]] void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << "depth " << c.depth;
}

class GWorldDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(GWorldDepth, PixelMapReportsTheDepthAndTheBounds) {
    const Rect bounds = rect(10, 20, 146, 54);
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, GetParam().depth, &bounds, nullptr, nullptr, 0), noErr);
    PixMapHandle pixels = GetGWorldPixMap(world);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(GetPixDepth(pixels), GetParam().pixelSize);
    EXPECT_EQ((**pixels).bounds, bounds);
    EXPECT_NE((**pixels).rowBytes & kPixMapRowBytesFlag, 0) << "marked as a pixel map";
    EXPECT_GE((**pixels).rowBytes & kRowBytesMask, 136 * 4) << "32-bit rows whatever the depth";
    Rect portBounds{};
    EXPECT_EQ(*GetPortBounds(world, &portBounds), bounds);
    EXPECT_EQ(GetPixDepth(GetGDevPixMap(GetGWorldDevice(world))), GetParam().pixelSize);
    DisposeGWorld(world);
}

INSTANTIATE_TEST_SUITE_P(GWorlds, GWorldDepth,
                         testing::Values(DepthCase{1, 1}, DepthCase{8, 8}, DepthCase{16, 16},
                                         DepthCase{32, 32},
                                         DepthCase{0, 32} /* the main screen's depth */));

struct RefusedCase {
    const char* label;
    short depth;
    Rect bounds;
    OSErr expected;
};

using qvtest::PrintTo;

class GWorldRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(GWorldRefused, AnswersTheStatusAndLeavesTheWorldUntouched) {
    const RefusedCase& c = GetParam();
    auto sentinel = reinterpret_cast<GWorldPtr>(0x1234);
    GWorldPtr world = sentinel;
    EXPECT_EQ(NewGWorld(&world, c.depth, &c.bounds, nullptr, nullptr, 0), c.expected);
    EXPECT_EQ(QDError(), c.expected);
    EXPECT_EQ(world, sentinel);
}

INSTANTIATE_TEST_SUITE_P(
    GWorlds, GWorldRefused,
    testing::Values(RefusedCase{"depth 3", 3, rect(0, 0, 8, 8), cDepthErr},
                    RefusedCase{"empty bounds", 32, rect(0, 0, 0, 8), paramErr},
                    RefusedCase{"inverted bounds", 32, rect(8, 8, 0, 0), paramErr},
                    RefusedCase{"rows too wide for rowBytes", 32, rect(0, 0, 5000, 1), paramErr},
                    RefusedCase{"more pixels than memory allows", 32, rect(0, 0, 4000, 32000),
                                memFullErr}));

TEST(GWorlds, NullArgumentsAndColourTablesAreRefused) {
    const Rect bounds = rect(0, 0, 4, 4);
    EXPECT_EQ(NewGWorld(nullptr, 32, &bounds, nullptr, nullptr, 0), paramErr);
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, nullptr, nullptr, nullptr, 0), paramErr);
    ColorTable* table = nullptr;
    EXPECT_EQ(NewGWorld(&world, 8, &bounds, &table, nullptr, 0), paramErr);
    EXPECT_EQ(world, nullptr);
}

TEST(GraphicsDevices, TheMainDeviceHasTheScreensBoundsAndDepth) {
    GDHandle main = GetMainDevice();
    PixMapHandle pixels = GetGDevPixMap(main);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(GetPixDepth(pixels), 32);
    EXPECT_EQ((**pixels).bounds, (**main).gdRect);
    EXPECT_EQ((**main).gdRect.right - (**main).gdRect.left, 1440);
    EXPECT_EQ(GetGDevice(), main) << "current until another is set";
    SetGDevice(nullptr);
    EXPECT_EQ(GetGDevice(), main) << "none set means the main device";
}

TEST(GWorlds, DrawingUsesTheBoundsAsLocalCoordinates) {
    TestWorld world(rect(100, 50, 110, 60));
    PaintRect(RectArg{rect(100, 50, 101, 51)});
    EXPECT_EQ(world.pixel(100, 50), qdtest::kBlack);
    EXPECT_EQ(world.count(qdtest::kBlack), 1);
    const auto* first =
        reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(GetGWorldPixMap(world.world())));
    EXPECT_EQ(*first & 0xFFFFFF, qdtest::kBlack) << "the bounds' top-left is the first pixel";
}

TEST(GWorlds, LockedPixelsKeepTheirAddress) {
    TestWorld world;
    PixMapHandle pixels = GetGWorldPixMap(world.world());
    EXPECT_TRUE(LockPixels(pixels));
    Ptr base = GetPixBaseAddr(pixels);
    EXPECT_NE(base, nullptr);
    PaintRect(RectArg{rect(0, 0, 4, 4)});
    EXPECT_EQ(GetPixBaseAddr(pixels), base);
    UnlockPixels(pixels);
}

TEST(PortImage, APortWrittenAsPNGReadsBackWithTheSamePixels) {
    TestWorld world(rect(0, 0, 20, 10));
    world.fill(rect(0, 0, 10, 10), qdtest::kRed);
    world.fill(rect(10, 5, 20, 10), 0x123456);
    const std::string path = std::string(std::getenv("HOME")) + "/port.png";
    ASSERT_EQ(qvplat::writePortPNG(world.world(), path), noErr);

    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(image), 20);
    ASSERT_EQ(cairo_image_surface_get_height(image), 10);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int differing = 0;
    for (int v = 0; v < 10; ++v) {
        for (int h = 0; h < 20; ++h) {
            const auto pixel = reinterpret_cast<const std::uint32_t*>(data + v * stride)[h];
            differing += (pixel & 0xFFFFFF) != world.pixel(h, v);
        }
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(image);
    EXPECT_EQ(qvplat::writePortPNG(nullptr, path), paramErr);
}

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
