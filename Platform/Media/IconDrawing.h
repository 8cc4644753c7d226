#pragma once
// An icon drawn into a rectangle of a Cairo context: the image nearest the rectangle's shorter
// side in device pixels, scaled to fit it whole, placed by the alignment, greyed or darkened by the
// transform. Private to Platform/.

#include "Platform/Media/Icon.h"

typedef struct _cairo cairo_t;

namespace qvplat {

// In the context's user space, with y growing downwards from the icon's top row.
struct IconBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// Draws over what is there, at `alpha`; a box without area, or one too large or too small to
// scale an image into, draws nothing.
void drawIcon(cairo_t* cr, const Icon& icon, IconBox box, IconAlignmentType align,
              IconTransformType transform, double alpha);

}  // namespace qvplat
