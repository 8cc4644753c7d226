// Which view lies under a point: the frontmost visible subview whose frame holds it, and the
// part of a view that the view itself reports.

#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/QuickDrawCoordinate.h"
#include "Platform/HIToolbox/View.h"

using qvplat::View;

namespace {

bool frameHolds(const View& view, HIPoint point) {
    const HIRect& frame = view.frame();
    return point.x >= frame.origin.x && point.y >= frame.origin.y &&
           point.x < frame.origin.x + frame.size.width &&
           point.y < frame.origin.y + frame.size.height;
}

// `point` is in `view`'s coordinates; null when no subview is hit.
View* subviewHit(View& view, HIPoint point, bool deep) {
    for (View* child : view.subviews()) {
        if (!child->latentlyVisible() || !frameHolds(*child, point)) continue;
        if (!deep) return child;
        View* below = subviewHit(*child, child->fromSuperview(point), true);
        return below ? below : child;
    }
    return nullptr;
}

}  // namespace

OSStatus HIViewGetSubviewHit(HIViewRef view, const HIPoint* point, Boolean deep,
                             HIViewRef* outView) {
    View* self = View::cast(view);
    if (!self || !point || !outView) return paramErr;
    *outView = subviewHit(*self, *point, deep);
    return noErr;
}

// The deepest view under the event's window location, or the start view when none is.
OSStatus HIViewGetViewForMouseEvent(HIViewRef startView, EventRef event, HIViewRef* outView) {
    View* start = View::cast(startView);
    if (!start || !event || !outView) return paramErr;
    HIPoint where{};
    OSStatus status = event->parameters().get(kEventParamWindowMouseLocation, typeHIPoint, nullptr,
                                              sizeof where, nullptr, &where);
    if (status != noErr) return status;
    View* hit = subviewHit(*start, start->fromRoot(where), true);
    *outView = hit ? hit : start;
    return noErr;
}

OSStatus HIViewGetPartHit(HIViewRef view, const HIPoint* point, HIViewPartCode* outPart) {
    View* self = View::cast(view);
    if (!self || !point || !outPart) return paramErr;
    qvplat::Owned<EventRef> event(
        qvplat::Event::create(kEventClassControl, kEventControlHitTest, GetCurrentEventTime(), 0));
    // The hit test carries QuickDraw's point, the pixel the point falls in, as the platform
    // documents; a handler may read it as a float point.
    const Point pixel{.v = qvplat::quickDrawCoordinate(std::floor(point->y)),
                      .h = qvplat::quickDrawCoordinate(std::floor(point->x))};
    event.get()->parameters().set(kEventParamMouseLocation, typeQDPoint, sizeof pixel, &pixel);
    ControlPartCode part = kControlNoPart;
    if (self->sendControlEvent(*event.get()) == noErr) {
        event.get()->parameters().get(kEventParamControlPart, typeControlPartCode, nullptr,
                                      sizeof part, nullptr, &part);
    }
    *outPart = part;
    return noErr;
}

ControlRef FindControlUnderMouse(Point where, WindowRef window, ControlPartCode* outPart) {
    if (outPart) *outPart = kControlNoPart;
    View* root = View::rootOf(window);
    if (!root) return nullptr;
    HIPoint point{static_cast<CGFloat>(where.h), static_cast<CGFloat>(where.v)};
    View* hit = subviewHit(*root, root->fromRoot(point), true);
    if (!hit) return nullptr;
    if (outPart) {
        HIPoint local = hit->fromRoot(point);
        HIViewGetPartHit(hit, &local, outPart);
    }
    return hit;
}
