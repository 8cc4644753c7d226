#include "Platform/Display/ViewDrawing.h"

#include <cairo.h>

#include <vector>

#include "Platform/Display/AreaGeometry.h"
#include "Platform/Events/Event.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

// The port made current and clipped for one view's drawing, as it was again afterwards.
class PortScope {
public:
    PortScope(CGrafPtr port, const Rect& clip) : port_(port) {
        if (!port_) return;
        GetPort(&savedPort_);
        SetPort(port_);
        savedClip_ = NewRgn();
        GetPortClipRegion(port_, savedClip_);
        RgnHandle clipRegion = NewRgn();
        RectRgn(clipRegion, &clip);
        SetPortClipRegion(port_, clipRegion);
        DisposeRgn(clipRegion);
    }
    ~PortScope() {
        if (!port_) return;
        SetPortClipRegion(port_, savedClip_);
        SetPort(savedPort_);
        DisposeRgn(savedClip_);
    }
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;

private:
    CGrafPtr port_;
    GrafPtr savedPort_ = nullptr;
    RgnHandle savedClip_ = nullptr;
};

void sendDraw(View& view, const DrawingPlane& plane, const HIRect& clip, HIPoint origin) {
    cairo_t* cr = cairo_create(plane.surface);
    cairo_translate(cr, -plane.origin.x, -plane.origin.y);
    cairo_rectangle(cr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    cairo_clip(cr);
    cairo_translate(cr, origin.x, origin.y);
    CGContextRef context = createViewContext(cr, view.bounds().size.height);
    cairo_destroy(cr);
    if (!context) return;

    const Rect inPort = enclosingRect(offsetBy(clip, -plane.origin.x, -plane.origin.y));
    PortScope port(plane.port, inPort);
    RgnHandle region = NewRgn();
    const Rect inView = enclosingRect(offsetBy(clip, -origin.x, -origin.y));
    RectRgn(region, &inView);

    Owned<EventRef> draw(
        Event::create(kEventClassControl, kEventControlDraw, GetCurrentEventTime(), 0));
    EventParameters& parameters = draw.get()->parameters();
    parameters.set(kEventParamCGContextRef, typeCGContextRef, sizeof context, &context);
    parameters.set(kEventParamRgnHandle, typeQDRgnHandle, sizeof region, &region);
    if (plane.port) {
        CGrafPtr grafPort = plane.port;
        parameters.set(kEventParamGrafPort, typeGrafPtr, sizeof grafPort, &grafPort);
    }
    view.sendControlEvent(*draw.get());
    DisposeRgn(region);
    CGContextRelease(context);
}

void drawTree(View& view, const DrawingPlane& plane, const HIRect& area) {
    if (!view.latentlyVisible()) return;
    const HIPoint origin = view.toRoot(HIPoint{0, 0});
    const HIRect clip = intersection(area, offsetBy(view.drawnBounds(), origin.x, origin.y));
    if (isEmpty(clip)) return;
    sendDraw(view, plane, clip, origin);
    // A handler may change the tree while it draws; the subviews drawn are those it had.
    std::vector<Owned<HIViewRef>> subviews;
    for (View* child : view.subviews()) subviews.push_back(Owned<HIViewRef>::retained(child));
    for (auto child = subviews.rbegin(); child != subviews.rend(); ++child) {
        drawTree(*child->get(), plane, clip);
    }
}

}  // namespace

void drawViews(View& root, const DrawingPlane& plane, const HIRect& area) {
    Owned<HIViewRef> keep = Owned<HIViewRef>::retained(&root);
    drawTree(root, plane, area);
}

}  // namespace qvplat
