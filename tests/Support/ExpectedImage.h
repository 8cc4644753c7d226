#pragma once
// A drawing compared with its reference image, tests/<folder>/expected/<name>.png. Font,
// Cairo and pixman versions may move an antialiased edge by a shade, so the images match when
// at most `share` of the pixels differ by more than `shade` in some channel, alpha included.
// QV_UPDATE_EXPECTED=1 writes the reference from the drawing instead; a failing comparison
// never does.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Graphics/CairoImages.h"

namespace qvtest {

struct ImageTolerance {
    double share;
    int shade;
};

// 32-bit ARGB pixels in rows, the top row first.
struct DrawnPixels {
    const unsigned char* data;
    int width;
    int height;
    int stride;
};

inline int largestChannelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16, 24}) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, d);
    }
    return largest;
}

// How many pixels differ beyond the shade; -1 when the sizes differ.
inline long differingPixels(const DrawnPixels& drawn, cairo_surface_t* reference, int shade) {
    if (cairo_image_surface_get_width(reference) != drawn.width ||
        cairo_image_surface_get_height(reference) != drawn.height) {
        return -1;
    }
    const unsigned char* wanted = cairo_image_surface_get_data(reference);
    const int stride = cairo_image_surface_get_stride(reference);
    long differing = 0;
    for (int y = 0; y < drawn.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(drawn.data + y * drawn.stride);
        const auto* expected = reinterpret_cast<const std::uint32_t*>(wanted + y * stride);
        for (int x = 0; x < drawn.width; ++x) {
            differing += largestChannelDistance(row[x], expected[x]) > shade;
        }
    }
    return differing;
}

// `testFolder` is the folder of the tests under tests/, such as "Platform/Graphics".
inline std::filesystem::path expectedImagePath(const char* testFolder, const std::string& name) {
    return std::filesystem::path(QV_TESTS_DIR) / testFolder / "expected" / (name + ".png");
}

// The reference as a surface the caller destroys, or null when it cannot be read.
inline cairo_surface_t* readReference(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::vector<UInt8> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    return qvplat::readPNG(bytes);
}

inline testing::AssertionResult matchesExpectedImage(
    const DrawnPixels& drawn, const std::filesystem::path& path, ImageTolerance tolerance,
    const std::function<OSStatus(const std::string&)>& writeReference) {
    const char* update = std::getenv("QV_UPDATE_EXPECTED");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        if (writeReference(path.string()) != noErr) {
            return testing::AssertionFailure() << "could not write " << path;
        }
        return testing::AssertionSuccess() << "wrote " << path;
    }
    cairo_surface_t* reference = readReference(path);
    if (!reference) {
        return testing::AssertionFailure()
               << "no readable reference " << path << "; QV_UPDATE_EXPECTED=1 writes it";
    }
    const long differing = differingPixels(drawn, reference, tolerance.shade);
    cairo_surface_destroy(reference);
    if (differing < 0) {
        return testing::AssertionFailure()
               << path << " is not " << drawn.width << " x " << drawn.height;
    }
    const auto allowed = static_cast<long>(tolerance.share * drawn.width * drawn.height);
    if (differing > allowed) {
        return testing::AssertionFailure()
               << differing << " pixels differ from " << path << " (at most " << allowed << " may)";
    }
    return testing::AssertionSuccess();
}

}  // namespace qvtest
