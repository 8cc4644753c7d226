// What needs drawing: rectangles of the view's bounds (and of what it draws past them), merged
// when one holds another. A
// rectangle cleared only in part stays, so nothing that needs drawing is ever lost.

#include <algorithm>

#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

CGFloat right(const HIRect& rect) { return rect.origin.x + rect.size.width; }
CGFloat bottom(const HIRect& rect) { return rect.origin.y + rect.size.height; }

bool contains(const HIRect& outer, const HIRect& inner) {
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           right(inner) <= right(outer) && bottom(inner) <= bottom(outer);
}

// The common part, with an empty size when there is none.
HIRect intersection(const HIRect& a, const HIRect& b) {
    CGFloat left = std::max(a.origin.x, b.origin.x);
    CGFloat top = std::max(a.origin.y, b.origin.y);
    CGFloat width = std::max<CGFloat>(0, std::min(right(a), right(b)) - left);
    CGFloat height = std::max<CGFloat>(0, std::min(bottom(a), bottom(b)) - top);
    return CGRectMake(left, top, width, height);
}

bool isEmpty(const HIRect& rect) { return rect.size.width <= 0 || rect.size.height <= 0; }

}  // namespace

// Marking the whole view marks what it draws past its bounds too.
void View::setNeedsDisplay(const HIRect& rect) {
    const HIRect drawn = drawnBounds();
    HIRect part = intersection(contains(rect, bounds()) ? drawn : rect, drawn);
    if (isEmpty(part)) return;
    if (std::any_of(dirty_.begin(), dirty_.end(),
                    [&](const HIRect& held) { return contains(held, part); })) {
        return;
    }
    std::erase_if(dirty_, [&](const HIRect& held) { return contains(part, held); });
    dirty_.push_back(part);
}

void View::clearNeedsDisplay(const HIRect& rect) {
    std::erase_if(dirty_, [&](const HIRect& held) { return contains(rect, held); });
}

}  // namespace qvplat

using qvplat::View;

OSStatus HIViewSetNeedsDisplay(HIViewRef view, Boolean needsDisplay) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    if (needsDisplay) {
        self->setNeedsDisplay(self->bounds());
    } else {
        self->clearNeedsDisplay();
    }
    return noErr;
}

OSStatus HIViewSetNeedsDisplayInRect(HIViewRef view, const HIRect* rect, Boolean needsDisplay) {
    View* self = View::cast(view);
    if (!self || !rect) return paramErr;
    if (needsDisplay) {
        self->setNeedsDisplay(*rect);
    } else {
        self->clearNeedsDisplay(*rect);
    }
    return noErr;
}

Boolean HIViewGetNeedsDisplay(HIViewRef view) {
    View* self = View::cast(view);
    return self && !self->dirtyRects().empty();
}
