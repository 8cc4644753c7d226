// Whether the drag manager delivers drags over a window to the views under them itself.

#include "Platform/HIToolbox/Window.h"

using qvplat::Window;

OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef window, Boolean enabled) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    self->automaticDragTracking = enabled;
    return noErr;
}

OSStatus IsAutomaticControlDragTrackingEnabledForWindow(WindowRef window, Boolean* outEnabled) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outEnabled) return paramErr;
    *outEnabled = self->automaticDragTracking;
    return noErr;
}
