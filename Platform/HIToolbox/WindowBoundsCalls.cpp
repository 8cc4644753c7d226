// The window calls of geometry: bounds by region, moving, sizing, resize limits, the user
// state and the screen's available bounds.

#include "Platform/HIToolbox/QuickDrawCoordinate.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

using qvplat::Window;

namespace {

Rect offsetTo(const Rect& rect, SInt16 left, SInt16 top) {
    return Rect{top, left, static_cast<SInt16>(top + rect.bottom - rect.top),
                static_cast<SInt16>(left + rect.right - rect.left)};
}

}  // namespace

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* outRect) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outRect) return paramErr;
    return self->regionBounds(region, *outRect);
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* bounds) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!bounds || bounds->bottom <= bounds->top || bounds->right <= bounds->left) return paramErr;
    if (region == kWindowStructureRgn) {
        self->setStructureBounds(*bounds);
    } else if (region == kWindowContentRgn) {
        self->setContentBounds(*bounds);
    } else {
        return errWindowRegionCodeInvalid;
    }
    return noErr;
}

void MoveWindow(WindowRef window, SInt16 h, SInt16 v, Boolean front) {
    Window* self = Window::live(window);
    if (!self) return;
    self->setContentBounds(offsetTo(self->contentBounds(), h, v));
    if (front) SelectWindow(window);
}

void SizeWindow(WindowRef window, SInt16 width, SInt16 height, Boolean) {
    Window* self = Window::live(window);
    if (!self || width <= 0 || height <= 0) return;
    Rect content = self->contentBounds();
    content.right = static_cast<SInt16>(content.left + width);
    content.bottom = static_cast<SInt16>(content.top + height);
    self->setContentBounds(content);
}

OSStatus SetWindowResizeLimits(WindowRef window, const HISize* minLimits, const HISize* maxLimits) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (minLimits) self->minimumSize = *minLimits;
    if (maxLimits) self->maximumSize = *maxLimits;
    return noErr;
}

OSStatus GetWindowResizeLimits(WindowRef window, HISize* outMinLimits, HISize* outMaxLimits) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (outMinLimits) *outMinLimits = self->minimumSize;
    if (outMaxLimits) *outMaxLimits = self->maximumSize;
    return noErr;
}

OSStatus SetWindowUserState(WindowRef window, const Rect* inStatePtr) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!inStatePtr) return paramErr;
    self->userState = *inStatePtr;
    return noErr;
}

OSStatus GetWindowUserState(WindowRef window, Rect* outStatePtr) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outStatePtr) return paramErr;
    *outStatePtr = self->userState;
    return noErr;
}

OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* outBounds) {
    if (!outBounds) return paramErr;
    if (device && device != GetMainDevice()) return paramErr;
    *outBounds = qvplat::windowServer().availableBounds();
    return noErr;
}
