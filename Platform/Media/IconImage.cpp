#include "Platform/Media/IconImage.h"

#include <cairo.h>

namespace qvplat {

void SurfaceDestroyer::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

IconImage::IconImage(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

}  // namespace qvplat
