#include "Platform/HIToolbox/WindowTheme.h"

#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

ThemeWindowType themeWindowType(WindowClass windowClass) {
    switch (windowClass) {
        case kDocumentWindowClass:
            return kThemeDocumentWindow;
        case kFloatingWindowClass:
        case kUtilityWindowClass:
            return kThemeUtilityWindow;
        case kModalWindowClass:
            return kThemeDialogWindow;
        case kMovableModalWindowClass:
            return kThemeMovableDialogWindow;
        case kAlertWindowClass:
            return kThemeAlertWindow;
        case kMovableAlertWindowClass:
            return kThemeMovableAlertWindow;
        case kSheetWindowClass:
        case kSheetAlertWindowClass:
            return kThemeSheetWindow;
        case kDrawerWindowClass:
            return kThemeDrawerWindow;
        default:
            return kThemePlainDialogWindow;
    }
}

ThemeWindowAttributes themeWindowAttributes(const Window& window) {
    const WindowAttributes attributes = window.attributes();
    ThemeWindowAttributes theme = 0;
    if (attributes & kWindowCloseBoxAttribute) theme |= kThemeWindowHasCloseBox;
    if (attributes & kWindowCollapseBoxAttribute) theme |= kThemeWindowHasCollapseBox;
    if (attributes & kWindowHorizontalZoomAttribute) theme |= kThemeWindowHasHorizontalZoom;
    if (attributes & kWindowVerticalZoomAttribute) theme |= kThemeWindowHasVerticalZoom;
    if (attributes & kWindowResizableAttribute) theme |= kThemeWindowHasGrow;
    if (window.title()) theme |= kThemeWindowHasTitleText;
    return theme;
}

}  // namespace

HIThemeWindowDrawInfo windowDrawInfo(const Window& window) {
    return HIThemeWindowDrawInfo{
        .version = 0,
        // A floating window never becomes the active one, and is drawn as if it were.
        .state = window.isActive() || !window.takesActivation() ? kThemeStateActive
                                                                : kThemeStateInactive,
        .windowType = themeWindowType(window.windowClass()),
        .attributes = themeWindowAttributes(window),
        .titleHeight = static_cast<float>(window.titleBarHeight()),
        .titleWidth = 0};
}

HIRect contentInRoot(const Window& window) {
    const Rect content = window.contentBounds();
    const SInt16 toolbar = static_cast<SInt16>(window.frameTopHeight() - window.titleBarHeight());
    return CGRectMake(0, window.titleBarHeight(), content.right - content.left,
                      content.bottom - content.top + toolbar);
}

HIRect contentBelowFrame(const Window& window) {
    const Rect content = window.contentBounds();
    return CGRectMake(0, window.frameTopHeight(), content.right - content.left,
                      content.bottom - content.top);
}

}  // namespace qvplat
