// Icons plotted into the current port and into Core Graphics contexts: the image nearest the
// rectangle, scaled to fit, placed by the alignment, changed by the transform, drawn over what
// is there.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Media/Icon.h"
#include "Platform/Media/IconFamilyReader.h"
#include "Platform/Media/Icons.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"
#include "Support/Platform/Media/IconTestFiles.h"

namespace {

using namespace icontest;
using qdtest::rect;
using qdtest::RectArg;
using qdtest::TestWorld;

// A square PNG drawn by `paint` on a clear surface.
template <class Paint>
std::vector<UInt8> drawnPNG(int side, Paint paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    std::vector<UInt8> png = qvplat::encodePNG(surface);
    cairo_surface_destroy(surface);
    return png;
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// An icon made from the family's bytes, one reference owned, released at the end of the test.
class Icon {
public:
    explicit Icon(const std::vector<UInt8>& family) {
        std::vector<qvplat::IconImage> images;
        EXPECT_EQ(qvplat::readIconFamily(family, images), noErr);
        ref_ = qvplat::Icon::create(std::move(images));
    }
    ~Icon() { ReleaseIconRef(ref_); }
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    operator IconRef() const { return ref_; }

private:
    IconRef ref_;
};

// 32 pixels: the top half red, the bottom half blue.
std::vector<UInt8> topAndBottomFamily() {
    return iconFamily({{'icp5', drawnPNG(32, [](cairo_t* cr) {
                            fillRect(cr, 0, 0, 32, 16, 1, 0, 0);
                            fillRect(cr, 0, 16, 32, 16, 0, 0, 1);
                        })}});
}

}  // namespace

TEST(PlotIconRef, DrawsTheImageNearestTheRectangleScaledToFillIt) {
    Icon icon(threeSizeFamily());
    const struct {
        const char* label;
        short side;
        std::uint32_t color;
    } cases[] = {
        {"the small image's own size", 16, kColor16},
        {"the middle image's own size", 32, kColor32},
        {"the large image's own size", 128, kColor128},
        {"as near the small as the middle: the larger", 24, kColor32},
        {"nearer the large image", 100, kColor128},
        {"smaller than any image", 8, kColor16},
        {"larger than any image", 200, kColor128},
    };
    for (const auto& c : cases) {
        TestWorld world(rect(0, 0, 220, 220));
        const Rect target =
            rect(5, 7, static_cast<short>(5 + c.side), static_cast<short>(7 + c.side));
        EXPECT_EQ(
            PlotIconRef(&target, kAlignNone, kTransformNone, kIconServicesNormalUsageFlag, icon),
            noErr)
            << c.label;
        EXPECT_EQ(world.count(c.color), c.side * c.side) << c.label << ": the whole rectangle";
        EXPECT_PIXEL(world, 5, 7, c.color) << c.label;
        EXPECT_PIXEL(world, 4 + c.side, 6 + c.side, c.color) << c.label;
        EXPECT_PIXEL(world, 5 + c.side, 7 + c.side, qdtest::kWhite) << c.label;
    }
}

TEST(PlotIconRef, PlacesTheIconByItsAlignmentInALongerRectangle) {
    Icon icon(threeSizeFamily());
    const struct {
        const char* label;
        IconAlignmentType align;
        Rect target;
        Rect expected;
    } cases[] = {
        {"none centres across", kAlignNone, rect(0, 0, 96, 32), rect(32, 0, 64, 32)},
        {"left", kAlignLeft, rect(0, 0, 96, 32), rect(0, 0, 32, 32)},
        {"right", kAlignRight, rect(0, 0, 96, 32), rect(64, 0, 96, 32)},
        {"centre", kAlignHorizontalCenter, rect(0, 0, 96, 32), rect(32, 0, 64, 32)},
        {"top left in a wide rectangle", kAlignTopLeft, rect(0, 0, 96, 32), rect(0, 0, 32, 32)},
        {"none centres down", kAlignNone, rect(0, 0, 32, 96), rect(0, 32, 32, 64)},
        {"top", kAlignTop, rect(0, 0, 32, 96), rect(0, 0, 32, 32)},
        {"bottom", kAlignBottom, rect(0, 0, 32, 96), rect(0, 64, 32, 96)},
        {"bottom right", kAlignBottomRight, rect(0, 0, 32, 96), rect(0, 64, 32, 96)},
        {"an odd remainder rounds up", kAlignAbsoluteCenter, rect(0, 0, 32, 35),
         rect(0, 1, 32, 33)},
    };
    for (const auto& c : cases) {
        TestWorld world(rect(0, 0, 100, 100));
        EXPECT_EQ(PlotIconRef(&c.target, c.align, kTransformNone, 0, icon), noErr) << c.label;
        EXPECT_EQ(world.count(kColor32), 32 * 32) << c.label << ": the icon at its own size";
        EXPECT_PIXEL(world, c.expected.left, c.expected.top, kColor32) << c.label;
        EXPECT_PIXEL(world, c.expected.right - 1, c.expected.bottom - 1, kColor32) << c.label;
    }
}

TEST(PlotIconRef, TransformsGreyOrDarkenTheIcon) {
    Icon icon(threeSizeFamily());
    const struct {
        const char* label;
        IconTransformType transform;
        std::uint32_t color;
    } cases[] = {
        {"none", kTransformNone, kColor32},
        {"a label: drawn as it is", kTransformLabel1, kColor32},
        {"selected: half as bright", kTransformSelected, 0x007F00},
        // Grey 149 at half strength: 74 over half of the white.
        {"disabled: grey at half strength", kTransformDisabled, 0xCACACA},
        // Green halved first, 127: grey 74, at half strength 37 over half of the white.
        {"selected and disabled", kTransformSelectedDisabled, 0xA5A5A5},
    };
    for (const auto& c : cases) {
        TestWorld world(rect(0, 0, 32, 32));
        EXPECT_EQ(PlotIconRef(RectArg{rect(0, 0, 32, 32)}, kAlignNone, c.transform, 0, icon), noErr)
            << c.label;
        EXPECT_EQ(world.count(c.color), 32 * 32)
            << c.label << ": " << qdtest::colourHex(world.pixel(16, 16));
    }
}

TEST(PlotIconRef, DrawsOverWhatIsThereThroughTheClip) {
    // The left half transparent, the right half red.
    Icon icon(iconFamily(
        {{'icp5', drawnPNG(32, [](cairo_t* cr) { fillRect(cr, 16, 0, 16, 32, 1, 0, 0); })}}));
    TestWorld world(rect(0, 0, 40, 40));
    world.fill(rect(0, 0, 40, 40), qdtest::kBlue);
    ClipRect(RectArg{rect(0, 0, 40, 24)});
    EXPECT_EQ(PlotIconRef(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0, icon), noErr);
    EXPECT_PIXEL(world, 8, 8, qdtest::kBlue) << "the clear half shows what was there";
    EXPECT_PIXEL(world, 24, 8, qdtest::kRed);
    EXPECT_PIXEL(world, 24, 23, qdtest::kRed);
    EXPECT_PIXEL(world, 24, 24, qdtest::kBlue) << "below the clip";
}

TEST(PlotIconRef, RefusesMissingArgumentsAndDrawsNothingForAnEmptyRectangle) {
    Icon icon(threeSizeFamily());
    TestWorld world(rect(0, 0, 32, 32));
    EXPECT_EQ(PlotIconRef(nullptr, kAlignNone, kTransformNone, 0, icon), paramErr);
    EXPECT_EQ(PlotIconRef(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0, nullptr),
              paramErr);
    EXPECT_EQ(PlotIconRef(RectArg{rect(10, 10, 0, 0)}, kAlignNone, kTransformNone, 0, icon), noErr);
    EXPECT_EQ(world.count(qdtest::kWhite), 32 * 32);
}

TEST(PlotIconRefInContext, DrawsUprightInABitmapContext) {
    Icon icon(topAndBottomFamily());
    cgtest::Bitmap bitmap(40, 40);
    const CGRect target = CGRectMake(4, 4, 32, 32);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &target, kAlignNone, kTransformNone, nullptr,
                                   0, icon),
              noErr);
    EXPECT_EQ(bitmap.at(20, 35), cgtest::kRed) << "the icon's top row at the greater y";
    EXPECT_EQ(bitmap.at(20, 20), cgtest::kRed);
    EXPECT_EQ(bitmap.at(20, 19), cgtest::kBlue);
    EXPECT_EQ(bitmap.at(20, 4), cgtest::kBlue);
    EXPECT_EQ(bitmap.at(20, 3), cgtest::kClear);
    EXPECT_EQ(bitmap.at(36, 20), cgtest::kClear);
    EXPECT_EQ(bitmap.count(cgtest::kRed) + bitmap.count(cgtest::kBlue), 32u * 32u);
}

TEST(PlotIconRefInContext, AlignsTopTowardsTheGreaterYAndScales) {
    Icon icon(topAndBottomFamily());
    const struct {
        const char* label;
        IconAlignmentType align;
        CGRect target;
        CGRect expected;
    } cases[] = {
        {"top", kAlignTop, CGRectMake(0, 0, 32, 96), CGRectMake(0, 64, 32, 32)},
        {"bottom", kAlignBottom, CGRectMake(0, 0, 32, 96), CGRectMake(0, 0, 32, 32)},
        {"right, scaled to twice", kAlignRight, CGRectMake(0, 0, 96, 64),
         CGRectMake(32, 0, 64, 64)},
        {"a rectangle of negative height", kAlignTop, CGRectMake(0, 96, 32, -96),
         CGRectMake(0, 64, 32, 32)},
    };
    for (const auto& c : cases) {
        cgtest::Bitmap bitmap(100, 100);
        EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &c.target, c.align, kTransformNone,
                                       nullptr, 0, icon),
                  noErr)
            << c.label;
        const auto x0 = static_cast<size_t>(c.expected.origin.x);
        const auto y0 = static_cast<size_t>(c.expected.origin.y);
        const auto side = static_cast<size_t>(c.expected.size.width);
        EXPECT_EQ(bitmap.at(x0, y0 + side - 1), cgtest::kRed) << c.label;
        EXPECT_EQ(bitmap.at(x0 + side - 1, y0), cgtest::kBlue) << c.label;
        EXPECT_EQ(bitmap.covered(), side * side) << c.label;
    }
}

TEST(PlotIconRefInContext, ChoosesTheImageByTheDevicePixelsTheRectangleCovers) {
    Icon icon(threeSizeFamily());
    cgtest::Bitmap bitmap(40, 40);
    CGContextScaleCTM(bitmap.context(), 4, 4);
    const CGRect target = CGRectMake(1, 1, 8, 8);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &target, kAlignNone, kTransformNone, nullptr,
                                   0, icon),
              noErr);
    EXPECT_EQ(bitmap.count(cgtest::Pixel{0xFF000000 | kColor32}), 32u * 32u)
        << "8 units at 4 pixels each: the 32-pixel image, unscaled on the device";
}

TEST(PlotIconRefInContext, FollowsTheContextsAlphaAndRefusesMissingArguments) {
    Icon icon(topAndBottomFamily());
    cgtest::Bitmap bitmap(32, 32);
    const CGRect target = CGRectMake(0, 0, 32, 32);
    CGContextSetAlpha(bitmap.context(), 0.5);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &target, kAlignNone, kTransformNone, nullptr,
                                   0, icon),
              noErr);
    EXPECT_EQ(bitmap.at(16, 30).argb >> 24, 0x80u) << "half covered";

    EXPECT_EQ(PlotIconRefInContext(nullptr, &target, 0, 0, nullptr, 0, icon), paramErr);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), nullptr, 0, 0, nullptr, 0, icon), paramErr);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &target, 0, 0, nullptr, 0, nullptr), paramErr);
    const CGRect unbounded = CGRectMake(0, 0, INFINITY, 32);
    EXPECT_EQ(PlotIconRefInContext(bitmap.context(), &unbounded, 0, 0, nullptr, 0, icon), noErr);
}
