// The view tree: embedding, removal, order of siblings, the root and the owning window.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

bool isAncestorOrSelf(const View& candidate, const View& view) {
    for (const View* up = &view; up; up = up->superview()) {
        if (up == &candidate) return true;
    }
    return false;
}

}  // namespace

View& View::root() {
    View* top = this;
    while (top->superview_) top = top->superview_;
    return *top;
}

void View::addSubview(View& child) {
    if (child.superview_) {
        child.forgetFocusUnder();
        std::erase(child.superview_->subviews_, &child);
    }
    child.superview_ = this;
    subviews_.insert(subviews_.begin(), &child);
    if (child.window_ != window_) child.setWindow(window_, nullptr);
    child.setNeedsDisplay(child.bounds());
    Owned<EventRef> added(
        Event::create(kEventClassControl, kEventControlAddedSubControl, GetCurrentEventTime(), 0));
    ControlRef subview = &child;
    added.get()->parameters().set(kEventParamControlSubControl, typeControlRef, sizeof subview,
                                  &subview);
    sendControlEvent(*added.get());
}

void View::removeFromSuperview() {
    if (!superview_) return;
    forgetFocusUnder();
    superview_->setNeedsDisplay(drawnFrame());
    std::erase(superview_->subviews_, this);
    superview_ = nullptr;
    if (window_) setWindow(nullptr, nullptr);
}

// Forgets the root's focus when it is this view or one below it, as the view leaves the tree.
void View::forgetFocusUnder() {
    View& top = root();
    if (top.focus && isAncestorOrSelf(*this, *top.focus)) {
        top.focus = nullptr;
        top.focusPart = kControlFocusNoPart;
    }
}

void View::moveInFront(View* sibling) {
    std::vector<View*>& siblings = superview_->subviews_;
    std::erase(siblings, this);
    auto place = sibling ? std::find(siblings.begin(), siblings.end(), sibling) : siblings.begin();
    siblings.insert(place, this);
    superview_->setNeedsDisplay(drawnFrame());
}

void View::moveBehind(View* sibling) {
    std::vector<View*>& siblings = superview_->subviews_;
    std::erase(siblings, this);
    auto place =
        sibling ? std::find(siblings.begin(), siblings.end(), sibling) + 1 : siblings.end();
    siblings.insert(place, this);
    superview_->setNeedsDisplay(drawnFrame());
}

}  // namespace qvplat

using qvplat::View;

namespace {

View* sibling(HIViewRef view, int step) {
    View* self = View::cast(view);
    if (!self || !self->superview()) return nullptr;
    const auto& siblings = self->superview()->subviews();
    auto at = std::find(siblings.begin(), siblings.end(), self) - siblings.begin() + step;
    return at >= 0 && at < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[at] : nullptr;
}

}  // namespace

OSStatus HIViewAddSubview(HIViewRef parent, HIViewRef child) {
    View* container = View::cast(parent);
    View* view = View::cast(child);
    if (!container || !view) return paramErr;
    // A view cannot hold itself or one of its superviews.
    for (View* up = container; up; up = up->superview()) {
        if (up == view) return errCantEmbedIntoSelf;
    }
    container->addSubview(*view);
    return noErr;
}

OSStatus HIViewRemoveFromSuperview(HIViewRef view) {
    View* self = View::cast(view);
    if (!self) return paramErr;
    self->removeFromSuperview();
    return noErr;
}

HIViewRef HIViewGetSuperview(HIViewRef view) {
    View* self = View::cast(view);
    return self ? self->superview() : nullptr;
}

HIViewRef HIViewGetRoot(WindowRef window) { return View::rootOf(window); }

OSErr GetRootControl(WindowRef window, ControlRef* outControl) {
    if (!outControl) return paramErr;
    *outControl = View::rootOf(window);
    if (!*outControl) return errInvalidWindowRef;
    return noErr;
}

HIViewRef HIViewGetFirstSubview(HIViewRef view) {
    View* self = View::cast(view);
    return self && !self->subviews().empty() ? self->subviews().front() : nullptr;
}

HIViewRef HIViewGetLastSubview(HIViewRef view) {
    View* self = View::cast(view);
    return self && !self->subviews().empty() ? self->subviews().back() : nullptr;
}

HIViewRef HIViewGetNextView(HIViewRef view) { return sibling(view, +1); }

HIViewRef HIViewGetPreviousView(HIViewRef view) { return sibling(view, -1); }

CFIndex HIViewCountSubviews(HIViewRef view) {
    View* self = View::cast(view);
    return self ? static_cast<CFIndex>(self->subviews().size()) : 0;
}

OSStatus HIViewSetZOrder(HIViewRef view, UInt32 op, HIViewRef other) {
    View* self = View::cast(view);
    View* relative = other ? View::cast(other) : nullptr;
    if (!self || !self->superview() || (other && !relative) || relative == self) return paramErr;
    if (relative && relative->superview() != self->superview()) return paramErr;
    switch (op) {
        case kHIViewZOrderAbove:
            self->moveInFront(relative);
            return noErr;
        case kHIViewZOrderBelow:
            self->moveBehind(relative);
            return noErr;
        default:
            return paramErr;
    }
}

WindowRef GetControlOwner(ControlRef control) {
    View* self = View::cast(control);
    return self ? self->window() : nullptr;
}

WindowRef HIViewGetWindow(HIViewRef view) { return GetControlOwner(view); }

EventTargetRef GetControlEventTarget(ControlRef control) { return View::cast(control); }

void DisposeControl(ControlRef control) {
    View* self = View::cast(control);
    if (!self) return;
    self->removeFromSuperview();
    self->release();
}

Boolean IsValidControlHandle(ControlRef control) { return View::cast(control) != nullptr; }

OSStatus HIViewGetFeatures(HIViewRef view, HIViewFeatures* outFeatures) {
    View* self = View::cast(view);
    if (!self || !outFeatures) return paramErr;
    *outFeatures = self->features();
    return noErr;
}
