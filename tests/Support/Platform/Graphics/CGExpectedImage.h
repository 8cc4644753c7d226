#pragma once
// A bitmap context's drawing compared with a reference image,
// tests/Platform/Graphics/expected/<name>.png: at most 1% of the pixels may differ by more
// than 32 in a channel, alpha included.

#include <string>

#include "Support/ExpectedImage.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace cgtest {

inline constexpr qvtest::ImageTolerance kBitmapTolerance{0.01, 32};

inline qvtest::DrawnPixels bitmapPixels(const Bitmap& drawn) {
    return qvtest::DrawnPixels{
        static_cast<const unsigned char*>(CGBitmapContextGetData(drawn.context())),
        static_cast<int>(drawn.width()), static_cast<int>(drawn.height()),
        static_cast<int>(CGBitmapContextGetBytesPerRow(drawn.context()))};
}

inline std::filesystem::path expectedImagePath(const std::string& name) {
    return qvtest::expectedImagePath("Platform/Graphics", name);
}

inline testing::AssertionResult matchesExpectedImage(const Bitmap& drawn,
                                                     const std::string& name) {
    return qvtest::matchesExpectedImage(
        bitmapPixels(drawn), expectedImagePath(name), kBitmapTolerance,
        [&drawn](const std::string& to) { return qvplat::writeContextPNG(drawn.context(), to); });
}

}  // namespace cgtest
