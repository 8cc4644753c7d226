// Showing, hiding, collapsing and activating a window, each with its event; the window
// server decides which window is active after each change.

#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {

void Window::setVisible(bool visible) {
    if (visible_ == visible || disposed_) return;
    visible_ = visible;
    if (visible) invalidateAll();
    sendWindowEvent(visible ? kEventWindowShown : kEventWindowHidden);
    windowServer().updateActivation();
}

void Window::setCollapsed(bool collapsed) {
    if (collapsed_ == collapsed || disposed_) return;
    if (collapsed) sendWindowEvent(kEventWindowCollapsing);
    collapsed_ = collapsed;
    if (!collapsed) invalidateAll();
    windowServer().updateActivation();
}

void Window::setActive(bool active) {
    if (active_ == active || disposed_) return;
    active_ = active;
    if (root_) root_->setActive(active);
    sendWindowEvent(active ? kEventWindowActivated : kEventWindowDeactivated);
}

}  // namespace qvplat
