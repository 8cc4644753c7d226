#pragma once
// Conversions between the platform's affine transforms and Cairo's matrices, which hold the
// same six numbers under other names. Private to Platform/.

#include <cairo.h>

#include "Platform/Graphics/CoreGraphics.h"

namespace qvplat {

inline cairo_matrix_t toCairo(const CGAffineTransform& t) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return matrix;
}

inline CGAffineTransform fromCairo(const cairo_matrix_t& m) {
    return CGAffineTransform{
        .a = static_cast<CGFloat>(m.xx),
        .b = static_cast<CGFloat>(m.yx),
        .c = static_cast<CGFloat>(m.xy),
        .d = static_cast<CGFloat>(m.yy),
        .tx = static_cast<CGFloat>(m.x0),
        .ty = static_cast<CGFloat>(m.y0),
    };
}

// Whether Cairo accepts the matrix as a transform: finite and invertible.
inline bool invertible(cairo_matrix_t matrix) {
    return cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS;
}

// (first, then second), Cairo's order of arguments for the same product.
inline cairo_matrix_t product(const cairo_matrix_t& first, const cairo_matrix_t& second) {
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &first, &second);
    return result;
}

}  // namespace qvplat
