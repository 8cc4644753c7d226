#pragma once
// Drawing a window's views: kEventControlDraw sent down the view tree, each view before its
// subviews and siblings from the back to the front, each clipped to the part of it that shows
// within the area being drawn. A view gets a Core Graphics context (kEventParamCGContextRef)
// with its origin at the origin of its own coordinates, y growing down, and the region being
// drawn (kEventParamRgnHandle) in those coordinates; where the window's port holds the pixels,
// also that port (kEventParamGrafPort), current and clipped the same way, for views that draw
// with QuickDraw. Hidden views and what lies below them are not drawn. Private to Platform/.

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

class View;

// Where drawing lands: a surface whose top-left pixel is `origin` of the root view's
// coordinates, and the port over that surface, if there is one.
struct DrawingPlane {
    cairo_surface_t* surface = nullptr;
    HIPoint origin{};
    CGrafPtr port = nullptr;
};

// Draws the tree of `root` within `area`, a rectangle of the root's coordinates.
void drawViews(View& root, const DrawingPlane& plane, const HIRect& area);

}  // namespace qvplat
