// Frames, bounds and the conversion of points and rectangles between views.

#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/QuickDrawCoordinate.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

bool sameSize(const HIRect& a, const HIRect& b) {
    return a.size.width == b.size.width && a.size.height == b.size.height;
}

bool sameOrigin(const HIRect& a, const HIRect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y;
}

}  // namespace

HIRect View::bounds() const { return HIRect{boundsOrigin_, frame_.size}; }

void View::setFrame(const HIRect& frame) {
    HIRect previous = frame_;
    UInt32 changes = 0;
    if (!sameSize(previous, frame)) changes |= kControlBoundsChangeSizeChanged;
    if (!sameOrigin(previous, frame)) changes |= kControlBoundsChangePositionChanged;
    if (changes == 0) return;
    frame_ = frame;
    Owned<EventRef> event(
        Event::create(kEventClassControl, kEventControlBoundsChanged, GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamAttributes, typeUInt32, sizeof changes, &changes);
    parameters.set(kEventParamOriginalBounds, typeHIRect, sizeof previous, &previous);
    parameters.set(kEventParamPreviousBounds, typeHIRect, sizeof previous, &previous);
    parameters.set(kEventParamCurrentBounds, typeHIRect, sizeof frame, &frame);
    sendControlEvent(*event.get());
    // Subviews bound to this view's sides follow its new size.
    if (changes & kControlBoundsChangeSizeChanged) {
        for (View* child : subviews_) child->applyLayout();
    }
    // What the view uncovered is the superview's to draw again.
    if (superview_)
        superview_->setNeedsDisplay(CGRectInset(previous, -drawingOutset_, -drawingOutset_));
    setNeedsDisplay(bounds());
}

HIRect View::drawnBounds() const { return CGRectInset(bounds(), -drawingOutset_, -drawingOutset_); }

HIRect View::drawnFrame() const { return CGRectInset(frame_, -drawingOutset_, -drawingOutset_); }

void View::setBoundsOrigin(HIPoint origin) {
    boundsOrigin_ = origin;
    setNeedsDisplay(bounds());
}

HIPoint View::toSuperview(HIPoint point) const {
    return HIPoint{point.x - boundsOrigin_.x + frame_.origin.x,
                   point.y - boundsOrigin_.y + frame_.origin.y};
}

HIPoint View::fromSuperview(HIPoint point) const {
    return HIPoint{point.x - frame_.origin.x + boundsOrigin_.x,
                   point.y - frame_.origin.y + boundsOrigin_.y};
}

HIPoint View::toRoot(HIPoint point) const {
    for (const View* view = this; view->superview_; view = view->superview_) {
        point = view->toSuperview(point);
    }
    return point;
}

HIPoint View::fromRoot(HIPoint point) const {
    if (!superview_) return point;
    return fromSuperview(superview_->fromRoot(point));
}

}  // namespace qvplat

using qvplat::View;

namespace {

// Converts between two views of one tree; a null view is the other's root.
OSStatus convert(HIPoint& point, HIViewRef sourceView, HIViewRef destView) {
    View* source = sourceView ? View::cast(sourceView) : nullptr;
    View* dest = destView ? View::cast(destView) : nullptr;
    if ((sourceView && !source) || (destView && !dest) || (!source && !dest)) return paramErr;
    View& sourceRoot = source ? source->root() : dest->root();
    View& destRoot = dest ? dest->root() : source->root();
    if (&sourceRoot != &destRoot) return paramErr;
    HIPoint inRoot = source ? source->toRoot(point) : point;
    point = dest ? dest->fromRoot(inRoot) : inRoot;
    return noErr;
}

}  // namespace

OSStatus HIViewGetFrame(HIViewRef view, HIRect* outRect) {
    View* self = View::cast(view);
    if (!self || !outRect) return paramErr;
    *outRect = self->frame();
    return noErr;
}

OSStatus HIViewSetFrame(HIViewRef view, const HIRect* rect) {
    View* self = View::cast(view);
    if (!self || !rect) return paramErr;
    self->setFrame(*rect);
    return noErr;
}

OSStatus HIViewGetBounds(HIViewRef view, HIRect* outRect) {
    View* self = View::cast(view);
    if (!self || !outRect) return paramErr;
    *outRect = self->bounds();
    return noErr;
}

OSStatus HIViewSetBoundsOrigin(HIViewRef view, CGFloat x, CGFloat y) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    self->setBoundsOrigin(HIPoint{x, y});
    return noErr;
}

OSStatus HIViewPlaceInSuperviewAt(HIViewRef view, CGFloat x, CGFloat y) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    HIRect frame = self->frame();
    frame.origin = HIPoint{x, y};
    self->setFrame(frame);
    return noErr;
}

OSStatus HIViewMoveBy(HIViewRef view, CGFloat dx, CGFloat dy) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    HIRect frame = self->frame();
    frame.origin.x += dx;
    frame.origin.y += dy;
    self->setFrame(frame);
    return noErr;
}

OSStatus HIViewConvertPoint(HIPoint* ioPoint, HIViewRef sourceView, HIViewRef destView) {
    if (!ioPoint) return paramErr;
    HIPoint point = *ioPoint;
    OSStatus status = convert(point, sourceView, destView);
    if (status == noErr) *ioPoint = point;
    return status;
}

// Without scaling, a rectangle moves by its origin and keeps its size.
OSStatus HIViewConvertRect(HIRect* ioRect, HIViewRef sourceView, HIViewRef destView) {
    if (!ioRect) return paramErr;
    HIPoint origin = ioRect->origin;
    OSStatus status = convert(origin, sourceView, destView);
    if (status == noErr) ioRect->origin = origin;
    return status;
}

// A region has whole-pixel coordinates: it moves by the views' offset, rounded.
OSStatus HIViewConvertRegion(RgnHandle ioRegion, HIViewRef sourceView, HIViewRef destView) {
    if (!ioRegion) return paramErr;
    HIPoint origin{0, 0};
    OSStatus status = convert(origin, sourceView, destView);
    if (status == noErr) {
        OffsetRgn(ioRegion, static_cast<short>(std::lround(origin.x)),
                  static_cast<short>(std::lround(origin.y)));
    }
    return status;
}

Rect* GetControlBounds(ControlRef control, Rect* outBounds) {
    View* self = View::cast(control);
    if (!self || !outBounds) return outBounds;
    *outBounds = qvplat::quickDrawRect(self->frame());
    return outBounds;
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
    View* self = View::cast(control);
    if (!self || !bounds) return;
    auto width = static_cast<CGFloat>(bounds->right - bounds->left);
    auto height = static_cast<CGFloat>(bounds->bottom - bounds->top);
    self->setFrame(CGRectMake(bounds->left, bounds->top, width, height));
}

OSErr GetBestControlRect(ControlRef control, Rect* outRect, SInt16* outBaseLineOffset) {
    View* self = View::cast(control);
    if (!self || !outRect) return paramErr;
    qvplat::Owned<EventRef> event(qvplat::Event::create(
        kEventClassControl, kEventControlGetOptimalBounds, GetCurrentEventTime(), 0));
    Rect best{};
    GetControlBounds(control, &best);
    SInt16 baseline = 0;
    if (self->sendControlEvent(*event.get()) == noErr) {
        const qvplat::EventParameters& parameters = event.get()->parameters();
        parameters.get(kEventParamControlOptimalBounds, typeQDRectangle, nullptr, sizeof best,
                       nullptr, &best);
        parameters.get(kEventParamControlOptimalBaselineOffset, typeSInt16, nullptr,
                       sizeof baseline, nullptr, &baseline);
    }
    *outRect = best;
    if (outBaseLineOffset) *outBaseLineOffset = baseline;
    return noErr;
}
