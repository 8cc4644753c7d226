#pragma once
// A port's pixels compared with a reference image, tests/Platform/Graphics/expected/<name>.png:
// at most 1% of the pixels may differ by more than 24 in a channel, so a blended edge moved
// by a shade still matches.

#include <string>

#include "Support/PortImage.h"

namespace qdtest {

inline constexpr qvtest::ImageTolerance kPortTolerance{0.01, 24};

inline testing::AssertionResult matchesExpectedImage(CGrafPtr port, const std::string& name) {
    return qvtest::portMatchesExpectedImage(
        port, qvtest::expectedImagePath("Platform/Graphics", name), kPortTolerance);
}

}  // namespace qdtest
