#pragma once
// Path pieces the platform has and Cairo lacks, built on a Cairo context's current path in
// its user space; shared by a context's path and CGPath. Private to Platform/.

#include <cairo.h>

#include "Platform/Graphics/CoreGraphics.h"

namespace qvplat {

// Clockwise in the platform's sense: towards decreasing angles.
void addArc(cairo_t* cr, double x, double y, double radius, double startAngle, double endAngle,
            bool clockwise);
void addArcToPoint(cairo_t* cr, CGPoint corner, CGPoint end, double radius);
// A closed subpath of its own; an empty rectangle adds nothing.
void addEllipseInRect(cairo_t* cr, CGRect rect);
void addRect(cairo_t* cr, CGRect rect);

}  // namespace qvplat
