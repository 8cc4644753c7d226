#pragma once
// A QuickDraw port's pixels for the reference-image comparison of ExpectedImage.h.

#include "Platform/Graphics/PortImage.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Support/ExpectedImage.h"

namespace qvtest {

inline DrawnPixels portPixels(CGrafPtr port) {
    Rect bounds{};
    GetPortBounds(port, &bounds);
    PixMapHandle pixels = GetPortPixMap(port);
    return DrawnPixels{reinterpret_cast<const unsigned char*>(GetPixBaseAddr(pixels)),
                       bounds.right - bounds.left, bounds.bottom - bounds.top,
                       (**pixels).rowBytes & kRowBytesMask};
}

inline testing::AssertionResult portMatchesExpectedImage(CGrafPtr port,
                                                         const std::filesystem::path& path,
                                                         ImageTolerance tolerance) {
    return matchesExpectedImage(portPixels(port), path, tolerance, [port](const std::string& to) {
        return qvplat::writePortPNG(port, to);
    });
}

}  // namespace qvtest
