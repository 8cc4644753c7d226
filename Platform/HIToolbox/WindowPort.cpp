// Each window's port, made on first use with the size of the window's content (its top-left is
// (0, 0)) and the theme background of the window's class, following the content's size while
// its pixels are unlocked, and dropped when the window closes.

#include <algorithm>
#include <map>
#include <memory>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventCodes.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/HIToolbox/MacWindows.h"

namespace {

struct WindowPort {
    std::unique_ptr<CGrafPort> port;
    EventHandlerRef follower = nullptr;
};

std::map<WindowRef, WindowPort>& windowPorts() {
    static std::map<WindowRef, WindowPort> ports;
    return ports;
}

Rect contentSize(WindowRef window) {
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    const int width = std::min(content.right - content.left, qvplat::kMaxPortWidth);
    return Rect{.top = 0,
                .left = 0,
                .bottom = static_cast<short>(std::max(content.bottom - content.top, 0)),
                .right = static_cast<short>(std::max(width, 0))};
}

void followWindow(CGrafPort& port) {
    const Rect size = contentSize(port.window);
    if (port.pixelsLocked || EqualRect(&size, &port.bounds)) return;
    port.resize(size);
}

OSStatus windowChanged(EventHandlerCallRef, EventRef event, void* userData) {
    auto window = static_cast<WindowRef>(userData);
    auto found = windowPorts().find(window);
    if (found == windowPorts().end()) return eventNotHandledErr;
    if (GetEventKind(event) == kEventWindowClosed) {
        qvplat::forgetPort(found->second.port.get());
        RemoveEventHandler(found->second.follower);
        windowPorts().erase(found);
    } else {
        followWindow(*found->second.port);
    }
    return eventNotHandledErr;
}

// The background a window of the class has until it is given another.
ThemeBrush classBackground(WindowRef window) {
    WindowClass windowClass = kDocumentWindowClass;
    GetWindowClass(window, &windowClass);
    switch (windowClass) {
        case kModalWindowClass:
        case kMovableModalWindowClass:
        case kSheetWindowClass:
            return kThemeBrushDialogBackgroundActive;
        case kAlertWindowClass:
        case kMovableAlertWindowClass:
        case kSheetAlertWindowClass:
            return kThemeBrushAlertBackgroundActive;
        case kFloatingWindowClass:
        case kUtilityWindowClass:
        case kToolbarWindowClass:
            return kThemeBrushModelessDialogBackgroundActive;
        case kDrawerWindowClass:
            return kThemeBrushDrawerBackground;
        default:
            return kThemeBrushDocumentWindowBackground;
    }
}

CGrafPort& makeWindowPort(WindowRef window) {
    WindowPort made{.port = std::make_unique<CGrafPort>(contentSize(window), short{32})};
    made.port->window = window;
    static const EventTypeSpec kWindowChanges[] = {
        {kEventClassWindow, kEventWindowBoundsChanged},
        {kEventClassWindow, kEventWindowClosed},
    };
    InstallEventHandler(GetWindowEventTarget(window), windowChanged, 2, kWindowChanges, window,
                        &made.follower);
    CGrafPort& port = *windowPorts().emplace(window, std::move(made)).first->second.port;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(&port);
    SetThemeBackground(classBackground(window), 32, true);
    SetPort(saved);
    return port;
}

}  // namespace

CGrafPtr GetWindowPort(WindowRef window) {
    if (!IsValidWindowPtr(window)) return nullptr;
    auto found = windowPorts().find(window);
    CGrafPort& port = found != windowPorts().end() ? *found->second.port : makeWindowPort(window);
    followWindow(port);
    return &port;
}

WindowRef GetWindowFromPort(CGrafPtr port) {
    return CGrafPort::isLive(port) ? port->window : nullptr;
}

OSStatus SetThemeWindowBackground(WindowRef window, ThemeBrush brush, Boolean update) {
    CGrafPtr port = window ? GetWindowPort(window) : nullptr;
    if (!port) return paramErr;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(port);
    OSStatus status = SetThemeBackground(brush, 32, true);
    SetPort(saved);
    if (status != noErr || !update) return status;
    Rect content;
    GetPortBounds(port, &content);
    return InvalWindowRect(window, &content);
}
