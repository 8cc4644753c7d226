#include <gtest/gtest.h>

#include <vector>

#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::kPremultipliedARGB;

class ColourSpace {
public:
    ColourSpace() : space_(CGColorSpaceCreateDeviceRGB()) {}
    ~ColourSpace() { CGColorSpaceRelease(space_); }
    CGColorSpaceRef get() const { return space_; }

private:
    CGColorSpaceRef space_;
};

TEST(CGBitmapContextCreate, DrawsIntoTheCallersMemoryAtItsRowLength) {
    ColourSpace space;
    std::vector<UInt32> pixels(12 * 4, 0xDEADBEEF);
    CGContextRef context =
        CGBitmapContextCreate(pixels.data(), 10, 4, 8, 12 * 4, space.get(), kPremultipliedARGB);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(CGBitmapContextGetData(context), pixels.data());
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(context), 48u);
    EXPECT_EQ(CGBitmapContextGetWidth(context), 10u);
    EXPECT_EQ(CGBitmapContextGetHeight(context), 4u);
    EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context), 32u);
    EXPECT_EQ(CGBitmapContextGetBitmapInfo(context), kPremultipliedARGB);
    CGContextSetRGBFillColor(context, 0, 1, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 10, 1));
    CGContextRelease(context);
    EXPECT_EQ(pixels[3 * 12 + 0], 0xFF00FF00u) << "the bottom row is the last in memory";
    EXPECT_EQ(pixels[3 * 12 + 9], 0xFF00FF00u);
    EXPECT_EQ(pixels[3 * 12 + 10], 0xDEADBEEFu) << "the padding past the row stays untouched";
    EXPECT_EQ(pixels[2 * 12 + 0], 0xDEADBEEFu) << "the row above was not painted";
}

TEST(CGBitmapContextCreate, OwnMemoryStartsTransparent) {
    cgtest::Bitmap bitmap(5, 3);
    EXPECT_NE(CGBitmapContextGetData(bitmap.context()), nullptr);
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(bitmap.context()), 20u);
    EXPECT_EQ(bitmap.count(cgtest::kClear), 15u);
}

TEST(CGBitmapContextCreate, OpaqueLayoutDrawsWithoutAlpha) {
    ColourSpace space;
    CGContextRef context = CGBitmapContextCreate(
        nullptr, 2, 2, 8, 0, space.get(), kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Host);
    ASSERT_NE(context, nullptr);
    CGContextSetRGBFillColor(context, 0, 0, 1, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 2, 2));
    EXPECT_EQ(*static_cast<UInt32*>(CGBitmapContextGetData(context)) & 0xFFFFFF, 0x0000FFu);
    CGImageRef image = CGBitmapContextCreateImage(context);
    cgtest::Bitmap copy(2, 2);
    CGContextDrawImage(copy.context(), CGRectMake(0, 0, 2, 2), image);
    EXPECT_EQ(copy.at(0, 0), cgtest::kBlue) << "its image is opaque";
    CGImageRelease(image);
    CGContextRelease(context);
}

TEST(CGBitmapContextCreate, RefusesWhatItCannotDraw) {
    ColourSpace space;
    const struct {
        const char* label;
        size_t width, height, bitsPerComponent, bytesPerRow;
        bool withSpace;
        CGBitmapInfo info;
    } cases[] = {
        {"alpha last", 4, 4, 8, 0, true, kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Host},
        {"big-endian words", 4, 4, 8, 0, true, kCGImageAlphaPremultipliedFirst},
        {"alpha only", 4, 4, 8, 0, true, kCGImageAlphaOnly},
        {"16 bits a component", 4, 4, 16, 0, true, kPremultipliedARGB},
        {"no colour space", 4, 4, 8, 0, false, kPremultipliedARGB},
        {"no width", 0, 4, 8, 0, true, kPremultipliedARGB},
        {"no height", 4, 0, 8, 0, true, kPremultipliedARGB},
        {"rows too short", 4, 4, 8, 12, true, kPremultipliedARGB},
        {"rows not whole words", 4, 4, 8, 18, true, kPremultipliedARGB},
        {"wider than Cairo draws", 40000, 1, 8, 0, true, kPremultipliedARGB},
    };
    for (const auto& c : cases) {
        CGContextRef context =
            CGBitmapContextCreate(nullptr, c.width, c.height, c.bitsPerComponent, c.bytesPerRow,
                                  c.withSpace ? space.get() : nullptr, c.info);
        EXPECT_EQ(context, nullptr) << c.label;
        CGContextRelease(context);
    }
}

}  // namespace

namespace {

TEST(CGBitmapContextCreate, AnotherKindOfObjectIsNoContext) {
    auto notAContext = reinterpret_cast<CGContextRef>(const_cast<void*>(
        static_cast<const void*>(CFSTR("not a context"))));
    EXPECT_EQ(CGBitmapContextGetWidth(notAContext), 0u);
    EXPECT_EQ(CGBitmapContextGetData(notAContext), nullptr);
    CGContextSaveGState(notAContext);  // refused, not followed
}

}  // namespace
