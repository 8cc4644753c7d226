// Layout: a view's sides bound to its superview's, its size scaled from the superview's, and
// its position in the superview, applied when the superview's size changes or on request.
//
// A bound side's offset is its signed distance from the superview's edge it is bound to,
// taken from the frame when the layout is set in a superview (from the record otherwise).

#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

// One axis of a frame and of the superview's bounds.
struct Span {
    CGFloat origin;
    CGFloat size;
    CGFloat end() const { return origin + size; }
};

CGFloat anchor(const Span& parent, HIBindingKind kind) {
    return kind == kHILayoutBindMax ? parent.end() : parent.origin;
}

void recordOffset(HISideBinding& side, CGFloat edge, const Span& parent) {
    if (side.kind != kHILayoutBindNone) side.offset = edge - anchor(parent, side.kind);
}

void bind(Span& span, const Span& parent, const HISideBinding& low, const HISideBinding& high) {
    bool lowBound = low.kind != kHILayoutBindNone;
    bool highBound = high.kind != kHILayoutBindNone;
    CGFloat lowEdge = anchor(parent, low.kind) + low.offset;
    CGFloat highEdge = anchor(parent, high.kind) + high.offset;
    if (lowBound && highBound) {
        span = Span{lowEdge, highEdge - lowEdge};
    } else if (lowBound) {
        span.origin = lowEdge;
    } else if (highBound) {
        span.origin = highEdge - span.size;
    }
}

void scale(Span& span, const Span& parent, const HIAxisScale& axis) {
    if (axis.ratio > 0) span.size = parent.size * axis.ratio;
}

void position(Span& span, const Span& parent, const HIAxisPosition& axis) {
    switch (axis.kind) {
        case kHILayoutPositionCenter:
            span.origin = parent.origin + (parent.size - span.size) / 2 + axis.offset;
            break;
        case kHILayoutPositionMin:
            span.origin = parent.origin + axis.offset;
            break;
        case kHILayoutPositionMax:
            span.origin = parent.end() - span.size - axis.offset;
            break;
        default:
            break;
    }
}

Span horizontal(const HIRect& rect) { return Span{rect.origin.x, rect.size.width}; }
Span vertical(const HIRect& rect) { return Span{rect.origin.y, rect.size.height}; }

}  // namespace

void View::setLayout(const HILayoutInfo& layout) {
    layout_ = layout;
    if (!superview_) return;
    HIRect parent = superview_->bounds();
    HIBinding& binding = layout_.binding;
    recordOffset(binding.left, frame_.origin.x, horizontal(parent));
    recordOffset(binding.right, horizontal(frame_).end(), horizontal(parent));
    recordOffset(binding.top, frame_.origin.y, vertical(parent));
    recordOffset(binding.bottom, vertical(frame_).end(), vertical(parent));
}

void View::applyLayout() {
    if (!superview_) return;
    HIRect parent = superview_->bounds();
    Span x = horizontal(frame_);
    Span y = vertical(frame_);
    scale(x, horizontal(parent), layout_.scale.x);
    scale(y, vertical(parent), layout_.scale.y);
    bind(x, horizontal(parent), layout_.binding.left, layout_.binding.right);
    bind(y, vertical(parent), layout_.binding.top, layout_.binding.bottom);
    position(x, horizontal(parent), layout_.position.x);
    position(y, vertical(parent), layout_.position.y);
    setFrame(CGRectMake(x.origin, y.origin, x.size, y.size));
}

}  // namespace qvplat

using qvplat::View;

namespace {

// Layouts relate a view to its superview only.
bool relatesToSuperview(const View& view, HIViewRef other) {
    return !other || other == view.superview();
}

bool isValid(const View& view, const HILayoutInfo& layout) {
    const HIBinding& binding = layout.binding;
    return layout.version == kHILayoutInfoVersionZero &&
           relatesToSuperview(view, binding.top.toView) &&
           relatesToSuperview(view, binding.left.toView) &&
           relatesToSuperview(view, binding.bottom.toView) &&
           relatesToSuperview(view, binding.right.toView) &&
           relatesToSuperview(view, layout.scale.x.toView) &&
           relatesToSuperview(view, layout.scale.y.toView) &&
           relatesToSuperview(view, layout.position.x.toView) &&
           relatesToSuperview(view, layout.position.y.toView);
}

}  // namespace

OSStatus HIViewGetLayoutInfo(HIViewRef view, HILayoutInfo* ioLayout) {
    View* self = View::cast(view);
    if (!self || !ioLayout || ioLayout->version != kHILayoutInfoVersionZero) return paramErr;
    *ioLayout = self->layout();
    return noErr;
}

OSStatus HIViewSetLayoutInfo(HIViewRef view, const HILayoutInfo* layout) {
    View* self = View::cast(view);
    if (!self || !layout || !isValid(*self, *layout)) return paramErr;
    self->setLayout(*layout);
    return noErr;
}

OSStatus HIViewApplyLayout(HIViewRef view) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    self->applyLayout();
    return noErr;
}
