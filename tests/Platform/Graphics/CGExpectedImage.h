#pragma once
// A bitmap context's drawing compared with a reference image,
// tests/Platform/Graphics/expected/<name>.png. Cairo and pixman versions may move an
// antialiased edge by a shade, so the images match when at most kEdgeShare of the pixels
// differ by more than kShadeTolerance in some channel, alpha included. QV_UPDATE_EXPECTED=1
// writes the reference from the drawing instead; a failing comparison never does.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Graphics/CGTestBitmap.h"
#include "Platform/Graphics/CairoImages.h"

namespace cgtest {

inline constexpr double kEdgeShare = 0.01;
inline constexpr int kShadeTolerance = 32;

inline int largestChannelDistance(UInt32 a, UInt32 b) {
    int largest = 0;
    for (int shift : {0, 8, 16, 24}) {
        int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, d);
    }
    return largest;
}

inline ::testing::AssertionResult compareWithSurface(const Bitmap& drawn, cairo_surface_t* wanted,
                                                     const std::string& path) {
    if (static_cast<size_t>(cairo_image_surface_get_width(wanted)) != drawn.width() ||
        static_cast<size_t>(cairo_image_surface_get_height(wanted)) != drawn.height())
        return ::testing::AssertionFailure()
               << path << " is not " << drawn.width() << " x " << drawn.height();
    const unsigned char* bytes = cairo_image_surface_get_data(wanted);
    int stride = cairo_image_surface_get_stride(wanted);
    size_t differing = 0;
    for (size_t y = 0; y < drawn.height(); ++y)
        for (size_t x = 0; x < drawn.width(); ++x) {
            UInt32 expected = reinterpret_cast<const UInt32*>(bytes + y * stride)[x];
            differing += largestChannelDistance(drawn.row(x, y).argb, expected) > kShadeTolerance;
        }
    size_t allowed = static_cast<size_t>(kEdgeShare * drawn.width() * drawn.height());
    if (differing > allowed)
        return ::testing::AssertionFailure()
               << differing << " pixels differ from " << path << " (at most " << allowed << " may)";
    return ::testing::AssertionSuccess();
}

inline std::filesystem::path expectedImagePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "expected" / (name + ".png");
}

inline ::testing::AssertionResult matchesExpectedImage(const Bitmap& drawn,
                                                       const std::string& name) {
    std::filesystem::path path = expectedImagePath(name);
    const char* update = std::getenv("QV_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        if (qvplat::writeContextPNG(drawn.context(), path.string()) != noErr)
            return ::testing::AssertionFailure() << "could not write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure()
               << "no reference " << path << "; QV_UPDATE_EXPECTED=1 writes it";
    cairo_surface_t* wanted = qvplat::readPNG(fileBytes(path.string()));
    if (!wanted) return ::testing::AssertionFailure() << path << " is not a PNG";
    ::testing::AssertionResult result = compareWithSurface(drawn, wanted, path.string());
    cairo_surface_destroy(wanted);
    return result;
}

}  // namespace cgtest
