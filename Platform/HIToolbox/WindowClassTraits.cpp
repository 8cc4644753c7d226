// What a window's class decides: its title bar, its layer on the screen and whether it
// becomes the active window.

#include "Platform/HIToolbox/Window.h"

namespace qvplat {

SInt16 Window::titleBarHeight() const {
    switch (class_) {
        case kDocumentWindowClass:
        case kMovableModalWindowClass:
        case kMovableAlertWindowClass:
            return 22;
        case kFloatingWindowClass:
        case kUtilityWindowClass:
            return 16;
        default:
            return 0;
    }
}

int Window::layer() const {
    // A sheet or drawer shares its parent's layer; the window server keeps it beside the
    // parent.
    if (parentWindow) return parentWindow->layer();
    switch (class_) {
        case kFloatingWindowClass:
        case kToolbarWindowClass:
            return 1;
        case kUtilityWindowClass:
            return 2;
        case kModalWindowClass:
        case kMovableModalWindowClass:
        case kAlertWindowClass:
        case kMovableAlertWindowClass:
            return 3;
        case kHelpWindowClass:
        case kOverlayWindowClass:
            return 4;
        default:
            return 0;
    }
}

bool Window::takesActivation() const {
    if (attributes_ & kWindowNoActivatesAttribute) return false;
    switch (class_) {
        case kFloatingWindowClass:
        case kUtilityWindowClass:
        case kToolbarWindowClass:
        case kHelpWindowClass:
        case kOverlayWindowClass:
        case kDrawerWindowClass:
            return false;
        default:
            return true;
    }
}

}  // namespace qvplat
