// What a window needs redrawn: rectangles of its content that the window's owner marked, and
// whatever its views recorded.

#include <algorithm>

#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool contains(const Rect& outer, const Rect& inner) {
    return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
           inner.right <= outer.right;
}

bool isEmpty(const Rect& rect) { return rect.bottom <= rect.top || rect.right <= rect.left; }

bool treeNeedsDisplay(const View& view) {
    if (!view.dirtyRects().empty()) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const View* child) { return treeNeedsDisplay(*child); });
}

}  // namespace

void Window::invalidate(const Rect& rect) {
    if (isEmpty(rect)) return;
    if (std::any_of(invalid_.begin(), invalid_.end(),
                    [&](const Rect& held) { return contains(held, rect); })) {
        return;
    }
    std::erase_if(invalid_, [&](const Rect& held) { return contains(rect, held); });
    invalid_.push_back(rect);
}

void Window::invalidateAll() {
    if (root_) root_->setNeedsDisplay(root_->bounds());
}

void Window::validate(const Rect& rect) {
    std::erase_if(invalid_, [&](const Rect& held) { return contains(rect, held); });
}

bool Window::needsDisplay() const {
    return !invalid_.empty() || (root_ && treeNeedsDisplay(*root_));
}

}  // namespace qvplat

using qvplat::Window;

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!bounds) return paramErr;
    self->invalidate(*bounds);
    return noErr;
}

OSStatus ValidWindowRect(WindowRef window, const Rect* bounds) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!bounds) return paramErr;
    self->validate(*bounds);
    return noErr;
}
