#include "Platform/HIToolbox/Drawer.h"

#include <algorithm>
#include <cmath>

#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {
namespace {

bool onSide(OptionBits edge) { return edge == kWindowEdgeLeft || edge == kWindowEdgeRight; }

OptionBits opposite(OptionBits edge) {
    switch (edge) {
        case kWindowEdgeTop:
            return kWindowEdgeBottom;
        case kWindowEdgeBottom:
            return kWindowEdgeTop;
        case kWindowEdgeRight:
            return kWindowEdgeLeft;
        default:
            return kWindowEdgeRight;
    }
}

OptionBits resolved(OptionBits edge) { return edge == kWindowEdgeDefault ? kWindowEdgeLeft : edge; }

SInt16 coordinate(long value) {
    return static_cast<SInt16>(std::clamp(value, long{-32768}, long{32767}));
}

}  // namespace

OptionBits Drawer::currentEdge() const { return isOut() ? edge_ : resolved(preferredEdge); }

bool Drawer::hasRoom(OptionBits edge) const {
    const Rect area = windowServer().availableBounds();
    const Rect parent = window_.parentWindow->structureBounds();
    const Rect own = window_.contentBounds();
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    switch (edge) {
        case kWindowEdgeTop:
            return parent.top - height >= area.top;
        case kWindowEdgeBottom:
            return parent.bottom + height <= area.bottom;
        case kWindowEdgeRight:
            return parent.right + width <= area.right;
        default:
            return parent.left - width >= area.left;
    }
}

OptionBits Drawer::chooseEdge(OptionBits asked) const {
    if (asked != kWindowEdgeDefault) return asked;
    const OptionBits preferred = resolved(preferredEdge);
    if (!hasRoom(preferred) && hasRoom(opposite(preferred))) return opposite(preferred);
    return preferred;
}

Rect Drawer::placed(const Rect& wanted) const {
    const Window* parent = window_.parentWindow;
    if (!parent) return wanted;
    const Rect frame = parent->structureBounds();
    const Rect content = parent->contentBounds();
    const bool side = onSide(edge_);
    const long extent = side ? wanted.right - wanted.left : wanted.bottom - wanted.top;
    // Slid in, the drawer lies under its parent by what does not show yet.
    const long hidden = std::lround(static_cast<double>(extent) * (1.0 - openness_));
    const auto leading = static_cast<long>(leadingOffset);
    const auto trailing = static_cast<long>(trailingOffset);
    long top = 0, left = 0, bottom = 0, right = 0;
    if (side) {
        top = content.top + leading;
        bottom = std::max(top + 1, content.bottom - trailing);
        left = edge_ == kWindowEdgeRight ? frame.right - hidden : frame.left + hidden - extent;
        right = left + extent;
    } else {
        left = frame.left + leading;
        right = std::max(left + 1, frame.right - trailing);
        top = edge_ == kWindowEdgeBottom ? frame.bottom - hidden : frame.top + hidden - extent;
        bottom = top + extent;
    }
    return Rect{coordinate(top), coordinate(left), coordinate(bottom), coordinate(right)};
}

void Drawer::place() { window_.setContentBounds(placed(window_.contentBounds())); }

OSStatus Drawer::open(OptionBits edge, Call call) {
    if (!window_.parentWindow) return paramErr;
    if (state_ == kWindowDrawerOpen) return noErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&window_);  // a handler may dispose of it
    if (state_ != kWindowDrawerOpening) {
        if (window_.sendWindowEvent(kEventWindowDrawerOpening) == userCanceledErr) {
            return userCanceledErr;
        }
        if (window_.isDisposed() || !window_.parentWindow) return errInvalidWindowRef;
        if (state_ == kWindowDrawerClosed) {
            edge_ = chooseEdge(edge);
            windowServer().attach(window_);
        }
        state_ = kWindowDrawerOpening;
        place();
        window_.setVisible(true);
        slide(1, &Drawer::opened);
    }
    if (call == Call::Synchronous && slide_) slide_->runToEnd();
    return noErr;
}

OSStatus Drawer::close(Call call) {
    if (state_ == kWindowDrawerClosed) return noErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&window_);
    if (state_ != kWindowDrawerClosing) {
        if (window_.sendWindowEvent(kEventWindowDrawerClosing) == userCanceledErr) {
            return userCanceledErr;
        }
        if (window_.isDisposed() || state_ == kWindowDrawerClosed) return noErr;
        state_ = kWindowDrawerClosing;
        slide(0, &Drawer::closed);
    }
    if (call == Call::Synchronous && slide_) slide_->runToEnd();
    return noErr;
}

void Drawer::slide(float openness, void (Drawer::*arrived)()) {
    const float from = openness_;
    const EventTime duration = std::fabs(openness - from) * kWindowDrawerSlideDuration;
    slide_ = std::make_unique<WindowAnimation>(duration,
                                               [this, from, openness, arrived](float progress) {
                                                   openness_ = from + (openness - from) * progress;
                                                   place();
                                                   if (progress >= 1.0f && !window_.isDisposed())
                                                       (this->*arrived)();
                                               });
}

void Drawer::opened() {
    slide_.reset();
    state_ = kWindowDrawerOpen;
    window_.sendWindowEvent(kEventWindowDrawerOpened);
}

void Drawer::closed() {
    slide_.reset();
    state_ = kWindowDrawerClosed;
    window_.setVisible(false);
    window_.sendWindowEvent(kEventWindowDrawerClosed);
}

void Drawer::withdraw() {
    slide_.reset();
    state_ = kWindowDrawerClosed;
    openness_ = 0;
    window_.setVisible(false);
}

}  // namespace qvplat
