// Each window's port, made on first use with the size of the window's content (its top-left is
// (0, 0)), following the content's size while its pixels are unlocked, and dropped when the
// window closes; and the theme brush as the background of that port.

#include <algorithm>
#include <map>
#include <memory>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventCodes.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/HIToolbox/MacWindows.h"

namespace {

std::map<WindowRef, std::unique_ptr<CGrafPort>>& windowPorts() {
    static std::map<WindowRef, std::unique_ptr<CGrafPort>> ports;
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
        qvplat::forgetPort(found->second.get());
        windowPorts().erase(found);
    } else {
        followWindow(*found->second);
    }
    return eventNotHandledErr;
}

CGrafPort& makeWindowPort(WindowRef window) {
    auto port = std::make_unique<CGrafPort>(contentSize(window), short{32});
    port->window = window;
    static const EventTypeSpec kWindowChanges[] = {
        {kEventClassWindow, kEventWindowBoundsChanged},
        {kEventClassWindow, kEventWindowClosed},
    };
    InstallEventHandler(GetWindowEventTarget(window), windowChanged, 2, kWindowChanges, window,
                        nullptr);
    return *windowPorts().emplace(window, std::move(port)).first->second;
}

}  // namespace

CGrafPtr GetWindowPort(WindowRef window) {
    if (!IsValidWindowPtr(window)) return nullptr;
    auto found = windowPorts().find(window);
    CGrafPort& port = found != windowPorts().end() ? *found->second : makeWindowPort(window);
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
