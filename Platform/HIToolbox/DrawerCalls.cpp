// The drawer calls: a drawer's parent, edges, offsets and state, opening and closing.

#include "Platform/HIToolbox/Drawer.h"
#include "Platform/HIToolbox/WindowServerInterface.h"
#include "Platform/HIToolbox/Window.h"

using qvplat::Drawer;
using qvplat::Window;

namespace {

Drawer* drawerOf(WindowRef window) {
    Window* self = Window::live(window);
    return self ? self->drawer() : nullptr;
}

bool isEdge(OptionBits edge) {
    return edge == kWindowEdgeDefault || edge == kWindowEdgeTop || edge == kWindowEdgeLeft ||
           edge == kWindowEdgeBottom || edge == kWindowEdgeRight;
}

}  // namespace

OSStatus SetDrawerParent(WindowRef drawer, WindowRef parent) {
    Window* self = Window::live(drawer);
    if (!self) return errInvalidWindowRef;
    Window* newParent = Window::live(parent);
    if (!self->drawer() || (parent && !newParent) || newParent == self) return paramErr;
    if (self->drawer()->isOut()) return paramErr;
    // A parent may not be one of the drawer's own family.
    for (Window* above = newParent; above; above = above->parentWindow) {
        if (above == self) return paramErr;
    }
    self->parentWindow = newParent;
    qvplat::windowServer().attach(*self);
    return noErr;
}

WindowRef GetDrawerParent(WindowRef drawer) {
    Window* self = Window::live(drawer);
    return self && self->drawer() ? self->parentWindow : nullptr;
}

OSStatus SetDrawerPreferredEdge(WindowRef drawer, OptionBits edge) {
    Drawer* self = drawerOf(drawer);
    if (!self || !isEdge(edge)) return paramErr;
    self->preferredEdge = edge;
    return noErr;
}

OptionBits GetDrawerPreferredEdge(WindowRef drawer) {
    Drawer* self = drawerOf(drawer);
    return self ? self->preferredEdge : kWindowEdgeDefault;
}

OptionBits GetDrawerCurrentEdge(WindowRef drawer) {
    Drawer* self = drawerOf(drawer);
    return self ? self->currentEdge() : kWindowEdgeDefault;
}

WindowDrawerState GetDrawerState(WindowRef drawer) {
    Drawer* self = drawerOf(drawer);
    return self ? self->state() : kWindowDrawerClosed;
}

OSStatus SetDrawerOffsets(WindowRef drawer, CGFloat leadingOffset, CGFloat trailingOffset) {
    Window* window = Window::live(drawer);
    Drawer* self = drawerOf(drawer);
    if (!self) return paramErr;
    self->leadingOffset = leadingOffset;
    self->trailingOffset = trailingOffset;
    if (self->isOut()) window->setContentBounds(self->placed(window->contentBounds()));
    return noErr;
}

OSStatus GetDrawerOffsets(WindowRef drawer, CGFloat* outLeadingOffset, CGFloat* outTrailingOffset) {
    Drawer* self = drawerOf(drawer);
    if (!self) return paramErr;
    if (outLeadingOffset) *outLeadingOffset = self->leadingOffset;
    if (outTrailingOffset) *outTrailingOffset = self->trailingOffset;
    return noErr;
}

OSStatus OpenDrawer(WindowRef drawer, OptionBits edge, Boolean async) {
    Drawer* self = drawerOf(drawer);
    if (!self || !isEdge(edge)) return paramErr;
    return self->open(edge, async ? Drawer::Call::Asynchronous : Drawer::Call::Synchronous);
}

OSStatus CloseDrawer(WindowRef drawer, Boolean async) {
    Drawer* self = drawerOf(drawer);
    if (!self) return paramErr;
    return self->close(async ? Drawer::Call::Asynchronous : Drawer::Call::Synchronous);
}
