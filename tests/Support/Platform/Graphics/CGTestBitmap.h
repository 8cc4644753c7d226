#pragma once
// A small bitmap context to draw into and read back, for every test that draws with Core
// Graphics.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Graphics/CGContext.h"

namespace cgtest {

// One pixel as the bitmap holds it: a 32-bit ARGB word, premultiplied. Opaque colours are
// their own premultiplied form.
struct Pixel {
    UInt32 argb;
    bool operator==(const Pixel&) const = default;
};

inline void PrintTo(const Pixel& pixel, std::ostream* out) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", pixel.argb);
    *out << text;
}

inline constexpr Pixel kClear{0x00000000};
inline constexpr Pixel kBlack{0xFF000000};
inline constexpr Pixel kWhite{0xFFFFFFFF};
inline constexpr Pixel kRed{0xFFFF0000};
inline constexpr Pixel kGreen{0xFF00FF00};
inline constexpr Pixel kBlue{0xFF0000FF};
inline constexpr Pixel kYellow{0xFFFFFF00};

inline constexpr CGBitmapInfo kPremultipliedARGB =
    kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host;

class Bitmap {
public:
    Bitmap(size_t width, size_t height) : width_(width), height_(height) {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        context_ = CGBitmapContextCreate(nullptr, width, height, 8, 0, space, kPremultipliedARGB);
        CGColorSpaceRelease(space);
    }
    ~Bitmap() { CGContextRelease(context_); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    CGContextRef context() const { return context_; }
    size_t width() const { return width_; }
    size_t height() const { return height_; }

    // The pixel in column x of the row counted from the top of the bitmap.
    Pixel row(size_t x, size_t rowFromTop) const {
        auto* bytes = static_cast<const unsigned char*>(CGBitmapContextGetData(context_));
        size_t stride = CGBitmapContextGetBytesPerRow(context_);
        return Pixel{reinterpret_cast<const UInt32*>(bytes + rowFromTop * stride)[x]};
    }
    // The pixel holding user point (x + 0.5, y + 0.5) of the bottom-up context's own space.
    Pixel at(size_t x, size_t y) const { return row(x, height_ - 1 - y); }

    size_t count(Pixel pixel) const {
        size_t found = 0;
        for (size_t y = 0; y < height_; ++y)
            for (size_t x = 0; x < width_; ++x) found += row(x, y) == pixel;
        return found;
    }

    // Pixels at least half covered, whatever their colour: edges are antialiased.
    size_t covered() const {
        size_t found = 0;
        for (size_t y = 0; y < height_; ++y)
            for (size_t x = 0; x < width_; ++x) found += (row(x, y).argb >> 24) >= 0x80;
        return found;
    }

    void paint(CGFloat red, CGFloat green, CGFloat blue) {
        CGContextSaveGState(context_);
        CGContextSetRGBFillColor(context_, red, green, blue, 1);
        CGContextFillRect(context_, CGRectMake(0, 0, static_cast<CGFloat>(width_),
                                               static_cast<CGFloat>(height_)));
        CGContextRestoreGState(context_);
    }

private:
    size_t width_;
    size_t height_;
    CGContextRef context_;
};

// The test's fresh home folder holds the files tests write.
inline std::string homeFile(const std::string& name) { return std::getenv("HOME") + ("/" + name); }

inline std::vector<UInt8> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
}

// PNG bytes of what the bitmap holds, written through the context's PNG writer.
inline std::vector<UInt8> pngBytes(const Bitmap& bitmap) {
    std::string path = homeFile("bitmap.png");
    EXPECT_EQ(qvplat::writeContextPNG(bitmap.context(), path), noErr);
    return fileBytes(path);
}

inline CGImageRef imageFromPNG(const std::vector<UInt8>& bytes, bool interpolate = true) {
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
    CGImageRef image =
        CGImageCreateWithPNGDataProvider(provider, nullptr, interpolate, kCGRenderingIntentDefault);
    CGDataProviderRelease(provider);
    return image;
}

}  // namespace cgtest
