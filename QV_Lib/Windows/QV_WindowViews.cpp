#include "QV_Lib/Windows/QV_WindowViews.h"

#include "QV_Lib/Windows/QV_ViewUtils.h"

namespace {

constexpr OSType kToolbarViewKind = 'tbar';
constexpr OSType kSearchFieldKind = 'srfd';
constexpr SInt16 kWidening = 20;

bool isOfKind(HIViewRef view, OSType kind) {
    ControlKind found{};
    return GetControlKind(view, &found) == noErr && found.kind == kind;
}

HIViewRef firstSubviewOfKind(HIViewRef parent, OSType kind) {
    for (HIViewRef view = HIViewGetFirstSubview(parent); view; view = HIViewGetNextView(view)) {
        if (isOfKind(view, kind)) return view;
    }
    return nullptr;
}

// One step wider, unless that passes the screen's room for windows; false when the window did
// not grow.
bool widen(WindowRef window) {
    Rect structure{};
    Rect room{};
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr ||
        GetAvailableWindowPositioningBounds(nullptr, &room) != noErr ||
        structure.right + kWidening > room.right) {
        return false;
    }
    const HIRect wider =
        CGRectMake(structure.left, structure.top, structure.right - structure.left + kWidening,
                   structure.bottom - structure.top);
    Rect after{};
    return TransitionWindow(window, kWindowSlideTransitionEffect, kWindowResizeTransitionAction,
                            &wider) == noErr &&
           GetWindowBounds(window, kWindowStructureRgn, &after) == noErr &&
           after.right > structure.right;
}

}  // namespace

HIViewRef QV_GetContentView(WindowRef window) {
    HIViewRef root = window ? HIViewGetRoot(window) : nullptr;
    if (!root) return nullptr;
    HIViewRef content = nullptr;
    if (HIViewFindByID(root, kHIViewWindowContentID, &content) != noErr) return nullptr;
    return content;
}

HIViewRef QV_GetToolbarView(WindowRef window) {
    HIViewRef root = window ? HIViewGetRoot(window) : nullptr;
    return root ? firstSubviewOfKind(root, kToolbarViewKind) : nullptr;
}

OSStatus QV_EnableToolbarItems(WindowRef window, Boolean enable) {
    HIViewRef toolbar = QV_GetToolbarView(window);
    return toolbar ? QV_EnableControl(toolbar, enable) : noErr;
}

OSStatus QV_EnableWindowButtons(WindowRef window, Boolean enable) {
    HIViewRef root = window ? HIViewGetRoot(window) : nullptr;
    if (!root) return noErr;
    OSStatus status = noErr;
    for (HIViewRef view = HIViewGetFirstSubview(root); view; view = HIViewGetNextView(view)) {
        if (isOfKind(view, kControlKindWindowButton)) status = QV_EnableControl(view, enable);
    }
    return status;
}

HIViewRef QV_GetSearchField(WindowRef window) {
    HIViewRef toolbar = QV_GetToolbarView(window);
    if (!toolbar) return nullptr;
    for (HIViewRef item = HIViewGetFirstSubview(toolbar); item; item = HIViewGetNextView(item)) {
        HIViewRef first = HIViewGetFirstSubview(item);
        if (first && isOfKind(first, kSearchFieldKind)) return first;
    }
    return nullptr;
}

Boolean QV_IsSearchFieldAvailable(WindowRef window) { return QV_GetSearchField(window) != nullptr; }

OSStatus QV_FocusIntoTheSearchField(WindowRef window) {
    HIToolbarRef toolbar = nullptr;
    OSStatus status = GetWindowToolbar(window, &toolbar);
    if (status != noErr) return status;
    HIViewRef field = QV_GetSearchField(window);
    if (!field) return noErr;
    if (!IsWindowToolbarVisible(window)) {
        status = ShowHideWindowToolbar(window, true, true);
        if (status != noErr) return status;
    }
    HIToolbarDisplayMode mode = kHIToolbarDisplayModeDefault;
    if (toolbar && HIToolbarGetDisplayMode(toolbar, &mode) == noErr &&
        mode == kHIToolbarDisplayModeLabelOnly) {
        HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeIconAndLabel);
    }
    while (!HIViewIsVisible(field) && widen(window)) {
    }
    return SetKeyboardFocus(window, field, kControlEditTextPart);
}
