#pragma once
// One image of an icon family: an ARGB32 Cairo image surface, owned. Private to Platform/.

#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const;
};

class IconImage {
public:
    // Takes over the caller's reference to the surface.
    explicit IconImage(cairo_surface_t* surface);

    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The longer side, by which images are chosen for a rectangle.
    int side() const { return width_ > height_ ? width_ : height_; }

private:
    std::unique_ptr<cairo_surface_t, SurfaceDestroyer> surface_;
    int width_;
    int height_;
};

}  // namespace qvplat
