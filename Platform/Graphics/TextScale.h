#pragma once
// The horizontal and vertical scaling that a text call's numer and denom ask for. Private to
// Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

struct TextScale {
    double h = 1;
    double v = 1;

    // A zero or negative term leaves that direction unscaled.
    static TextScale of(Point numer, Point denom) {
        return TextScale{.h = ratio(numer.h, denom.h), .v = ratio(numer.v, denom.v)};
    }
    bool isIdentity() const { return h == 1 && v == 1; }

private:
    static double ratio(short numerator, short denominator) {
        return numerator > 0 && denominator > 0 ? double(numerator) / denominator : 1;
    }
};

}  // namespace qvplat
