#pragma once
// Drawn text compared with a reference image, tests/Platform/Graphics/expected/<name>.png.
// Text edges are antialiased and font versions move them by a shade, so at most 0.5% of the
// pixels may differ by more than 64 in a channel (a line drawn plain instead of bold differs
// by 3.75%).

#include <string>

#include "Support/PortImage.h"

inline constexpr qvtest::ImageTolerance kTextTolerance{0.005, 64};

inline testing::AssertionResult matchesExpectedImage(CGrafPtr port, const std::string& name) {
    return qvtest::portMatchesExpectedImage(
        port, qvtest::expectedImagePath("Platform/Graphics", name), kTextTolerance);
}
