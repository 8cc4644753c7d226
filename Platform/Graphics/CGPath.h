#pragma once
// The record behind CGPathRef and CGMutablePathRef: the path of a Cairo context of its own,
// kept in the path's space (Cairo's identity transform) between calls. Private to Platform/.

#include <cairo.h>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"

struct CGPath final : qvplat::Object {
public:
    static CFTypeID typeID();
    static CGPath* create();

    // The path's context with the element's transform in effect, or null when the transform
    // has no inverse (its elements would collapse to a line); done() goes back to path space.
    cairo_t* begin(const CGAffineTransform* transform);
    void done();

    bool empty() const { return elements_ == 0; }
    CGRect boundingBox() const;
    // Appends the path to cr's current path, in cr's user space.
    void appendTo(cairo_t* cr) const;

private:
    CGPath();
    ~CGPath() override;

    cairo_t* cr_;
    int elements_ = 0;
};

namespace qvplat {

CGPath* pathCast(CGPathRef ref);

}  // namespace qvplat
