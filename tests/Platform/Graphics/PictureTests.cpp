// Pictures: a frame and PNG bytes, from a resource file or a handle, drawn scaled into a
// rectangle; malformed pictures are refused and draw nothing.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Files/ResourceChain.h"
#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Files/Resources.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/PictureData.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Memory/MacMemory.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

using namespace qdtest;

// A 20 x 10 PNG: the left half red, the right half blue, its right column transparent.
std::vector<UInt8> halvesPNG() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 10, 0, 9, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<UInt8> png = qvplat::encodePNG(surface);
    cairo_surface_destroy(surface);
    return png;
}

std::vector<UInt8> halvesPicture() {
    return qvplat::encodePicture(rect(0, 0, 20, 10), halvesPNG());
}

PicHandle handleOf(const std::vector<UInt8>& bytes) {
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(bytes.data(), &h, static_cast<long>(bytes.size())), noErr);
    return reinterpret_cast<PicHandle>(h);
}

TEST(Pictures, DrawPictureScalesTheImageIntoTheRectangle) {
    TestWorld world(rect(0, 0, 64, 32));
    world.fill(rect(0, 0, 64, 32), kGreen);
    PicHandle picture = handleOf(halvesPicture());
    const Rect target = rect(4, 2, 44, 22);  // twice the frame's size
    DrawPicture(picture, &target);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_PIXEL(world, 5, 3, kRed);
    EXPECT_PIXEL(world, 20, 12, kRed);
    EXPECT_PIXEL(world, 28, 12, kBlue);
    EXPECT_PIXEL(world, 40, 21, kBlue);
    EXPECT_PIXEL(world, 43, 12, kGreen) << "the transparent column shows what was there";
    EXPECT_PIXEL(world, 3, 12, kGreen) << "left of the rectangle";
    EXPECT_PIXEL(world, 20, 22, kGreen) << "below the rectangle";
    EXPECT_PIXEL(world, 44, 12, kGreen) << "right of the rectangle";

    Rect frame = rect(-1, -1, -1, -1);
    QDGetPictureBounds(picture, &frame);
    EXPECT_TRUE(EqualRect(&frame, RectArg{rect(0, 0, 20, 10)}));
    KillPicture(picture);
}

TEST(Pictures, DrawPictureRespectsTheClip) {
    TestWorld world(rect(0, 0, 40, 20));
    ClipRect(RectArg{rect(0, 0, 10, 20)});
    PicHandle picture = handleOf(halvesPicture());
    DrawPicture(picture, RectArg{rect(0, 0, 40, 20)});
    KillPicture(picture);
    EXPECT_EQ(world.count(kRed), 200);
    EXPECT_EQ(world.count(kWhite), 600);
}

TEST(Pictures, GetPictureReadsPICTResourcesOfTheOpenFiles) {
    qvplat::ResourceFileWriter writer;
    const std::vector<UInt8> bytes = halvesPicture();
    writer.add('PICT', 20004, "", 0, bytes);
    const ResFileRefNum file = qvplat::ResourceChain::the().open(writer.bytes());
    ASSERT_GT(file, 0);

    PicHandle picture = GetPicture(20004);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GetPicture(20005), nullptr);
    TestWorld world(rect(0, 0, 20, 10));
    DrawPicture(picture, RectArg{rect(0, 0, 20, 10)});
    EXPECT_EQ(world.count(kRed), 100);
    EXPECT_EQ(world.count(kBlue), 90);
    KillPicture(picture);
    CloseResFile(file);
}

std::vector<UInt8> withByte(std::vector<UInt8> bytes, std::size_t at, UInt8 value) {
    bytes[at] = value;
    return bytes;
}

struct MalformedCase {
    const char* label;
    std::vector<UInt8> bytes;
    // The frame is read from the header alone, without decoding the image.
    bool frameReadable = false;
};

using qvtest::PrintTo;

class MalformedPicture : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPicture, IsRefusedAndDrawsNothing) {
    TestWorld world;
    PicHandle picture = handleOf(GetParam().bytes);
    DrawPicture(picture, RectArg{rect(0, 0, 32, 32)});
    EXPECT_EQ(QDError(), paramErr);
    EXPECT_EQ(world.count(kWhite), 32 * 32);
    Rect frame = rect(-1, -1, -1, -1);
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(!EmptyRect(&frame), GetParam().frameReadable);
    KillPicture(picture);
}

std::vector<UInt8> truncated(std::vector<UInt8> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MalformedPicture,
    testing::Values(
        MalformedCase{"no bytes at all", {0}},
        MalformedCase{"only a header", truncated(halvesPicture(), qvplat::kPictureHeaderSize)},
        MalformedCase{"the wrong signature", withByte(halvesPicture(), 0, 'X')},
        MalformedCase{"an empty frame", qvplat::encodePicture(rect(5, 5, 5, 10), halvesPNG())},
        MalformedCase{"image bytes that are not PNG",
                      qvplat::encodePicture(rect(0, 0, 4, 4), std::vector<UInt8>(64, 0x42)), true},
        MalformedCase{"a cut PNG", truncated(halvesPicture(), halvesPicture().size() / 2), true}));

TEST(Pictures, NullPicturesAndRectanglesAreRefused) {
    TestWorld world;
    DrawPicture(nullptr, RectArg{rect(0, 0, 4, 4)});
    EXPECT_EQ(QDError(), paramErr);
    PicHandle picture = handleOf(halvesPicture());
    DrawPicture(picture, nullptr);
    EXPECT_EQ(QDError(), paramErr);
    KillPicture(picture);
    EXPECT_EQ(world.count(kWhite), 32 * 32);
}

}  // namespace
