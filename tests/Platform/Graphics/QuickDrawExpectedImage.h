#pragma once
// A port's pixels compared with a reference image, tests/Platform/Graphics/expected/<name>.png.
// The images match when at most kEdgeShare of the pixels differ by more than kShadeTolerance
// in some colour channel, so a blended edge moved by a shade still matches.
// QV_UPDATE_EXPECTED=1 writes the reference from the port instead; a failing comparison
// never does.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Graphics/PortImage.h"
#include "Platform/Graphics/QuickDraw.h"

namespace qdtest {

inline constexpr double kEdgeShare = 0.01;
inline constexpr int kShadeTolerance = 24;

inline int channelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, d);
    }
    return largest;
}

// How many pixels of the port differ from the image beyond the tolerance; -1 when the sizes
// differ.
inline long differingPixels(CGrafPtr port, cairo_surface_t* image) {
    Rect bounds{};
    GetPortBounds(port, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (cairo_image_surface_get_width(image) != width ||
        cairo_image_surface_get_height(image) != height) {
        return -1;
    }
    PixMapHandle pixels = GetPortPixMap(port);
    const char* base = GetPixBaseAddr(pixels);
    const int rowBytes = (**pixels).rowBytes & kRowBytesMask;
    const unsigned char* wanted = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    long differing = 0;
    for (int v = 0; v < height; ++v) {
        for (int h = 0; h < width; ++h) {
            const auto drawn = reinterpret_cast<const std::uint32_t*>(base + v * rowBytes)[h];
            const auto expected = reinterpret_cast<const std::uint32_t*>(wanted + v * stride)[h];
            differing += channelDistance(drawn, expected) > kShadeTolerance;
        }
    }
    return differing;
}

inline testing::AssertionResult matchesExpectedImage(CGrafPtr port, const std::string& name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "expected" / (name + ".png");
    const char* update = std::getenv("QV_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        if (qvplat::writePortPNG(port, path.string()) != noErr) {
            return testing::AssertionFailure() << "could not write " << path;
        }
        return testing::AssertionSuccess() << "wrote " << path;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return testing::AssertionFailure()
               << "no readable reference " << path << "; QV_UPDATE_EXPECTED=1 writes it";
    }
    Rect bounds{};
    GetPortBounds(port, &bounds);
    const long allowed =
        static_cast<long>(kEdgeShare * (bounds.right - bounds.left) * (bounds.bottom - bounds.top));
    const long differing = differingPixels(port, image);
    cairo_surface_destroy(image);
    if (differing < 0) return testing::AssertionFailure() << path << " has another size";
    if (differing > allowed) {
        return testing::AssertionFailure()
               << differing << " pixels differ from " << path << " (at most " << allowed << " may)";
    }
    return testing::AssertionSuccess();
}

}  // namespace qdtest
