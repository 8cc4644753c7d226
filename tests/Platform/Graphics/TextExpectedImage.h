#pragma once
// Drawn text compared with a reference image, tests/Platform/Graphics/expected/<name>.png.
// Text edges are antialiased and font versions move them by a shade, so the images match
// when at most kTextImageTolerance of the pixels differ by more than kTextShadeTolerance in
// some channel. QV_UPDATE_EXPECTED=1 writes the reference from the drawing instead; a failing
// comparison never does.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/PortImage.h"
#include "Platform/Graphics/QuickDraw.h"

inline constexpr double kTextImageTolerance = 0.005;
inline constexpr int kTextShadeTolerance = 64;

inline std::filesystem::path expectedTextImage(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "expected" / (name + ".png");
}

inline int channelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        largest = std::max(largest, d);
    }
    return largest;
}

inline ::testing::AssertionResult matchesExpectedImage(CGrafPtr port, const std::string& name) {
    std::filesystem::path path = expectedTextImage(name);
    const char* update = std::getenv("QV_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        if (qvplat::writePortPNG(port, path.string()) != noErr) {
            return ::testing::AssertionFailure() << "could not write " << path;
        }
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return ::testing::AssertionFailure()
               << "no reference " << path << "; QV_UPDATE_EXPECTED=1 writes it";
    }
    std::vector<UInt8> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    cairo_surface_t* expected = qvplat::readPNG(bytes);
    if (!expected) return ::testing::AssertionFailure() << path << " is not a PNG";

    Rect bounds{};
    GetPortBounds(port, &bounds);
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (cairo_image_surface_get_width(expected) != width ||
        cairo_image_surface_get_height(expected) != height) {
        result = ::testing::AssertionFailure() << path << " is not " << width << " x " << height;
    } else {
        PixMapHandle pixels = GetPortPixMap(port);
        const char* drawn = GetPixBaseAddr(pixels);
        int drawnRow = (**pixels).rowBytes & kRowBytesMask;
        const unsigned char* wanted = cairo_image_surface_get_data(expected);
        int wantedRow = cairo_image_surface_get_stride(expected);
        int differing = 0;
        for (int v = 0; v < height; ++v) {
            for (int h = 0; h < width; ++h) {
                auto a = *reinterpret_cast<const std::uint32_t*>(drawn + v * drawnRow + h * 4);
                auto b = *reinterpret_cast<const std::uint32_t*>(wanted + v * wantedRow + h * 4);
                differing += channelDistance(a, b) > kTextShadeTolerance;
            }
        }
        if (differing > kTextImageTolerance * width * height) {
            result = ::testing::AssertionFailure()
                     << differing << " of " << width * height << " pixels differ from " << path;
        }
    }
    cairo_surface_destroy(expected);
    return result;
}
