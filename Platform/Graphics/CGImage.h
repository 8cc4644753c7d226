#pragma once
// The record behind CGImageRef: an ARGB32 Cairo image surface no one draws into again.
// Private to Platform/.

#include <cairo.h>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"

struct CGImage final : qvplat::Object {
public:
    enum class Scaling { Smooth, NearestPixel };

    static CFTypeID typeID();
    // Takes over the caller's reference to the surface.
    static CGImage* create(cairo_surface_t* surface, Scaling scaling);

    cairo_surface_t* surface() const { return surface_; }
    Scaling scaling() const { return scaling_; }
    size_t width() const { return static_cast<size_t>(cairo_image_surface_get_width(surface_)); }
    size_t height() const { return static_cast<size_t>(cairo_image_surface_get_height(surface_)); }

private:
    CGImage(cairo_surface_t* surface, Scaling scaling);
    ~CGImage() override;

    cairo_surface_t* surface_;
    Scaling scaling_;
};

namespace qvplat {

CGImage* imageCast(CGImageRef ref);

}  // namespace qvplat
