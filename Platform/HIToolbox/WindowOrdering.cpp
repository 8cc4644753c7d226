// The window calls of visibility, ordering and activation, over the window server's list.

#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

using qvplat::Window;
using qvplat::windowServer;

namespace {

bool matches(const Window& window, WindowClass windowClass, bool mustBeVisible) {
    return (windowClass == kAllWindowClasses || window.windowClass() == windowClass) &&
           (!mustBeVisible || window.isVisible());
}

// The first window of the list from `start` on that matches.
WindowRef findFrom(std::size_t start, WindowClass windowClass, bool mustBeVisible) {
    const auto& windows = windowServer().windows();
    for (std::size_t index = start; index < windows.size(); ++index) {
        if (matches(*windows[index], windowClass, mustBeVisible)) return windows[index];
    }
    return nullptr;
}

std::size_t indexAfter(const Window& window) {
    const auto& windows = windowServer().windows();
    for (std::size_t index = 0; index < windows.size(); ++index) {
        if (windows[index] == &window) return index + 1;
    }
    return windows.size();
}

}  // namespace

void ShowWindow(WindowRef window) { ShowHide(window, true); }

void HideWindow(WindowRef window) { ShowHide(window, false); }

void ShowHide(WindowRef window, Boolean showFlag) {
    if (Window* self = Window::live(window)) self->setVisible(showFlag);
}

Boolean IsWindowVisible(WindowRef window) {
    Window* self = Window::live(window);
    return self && self->isVisible();
}

void SelectWindow(WindowRef window) {
    if (Window* self = Window::live(window)) windowServer().bringToFront(*self);
}

void BringToFront(WindowRef window) { SelectWindow(window); }

void SendBehind(WindowRef window, WindowRef behindWindow) {
    Window* self = Window::live(window);
    if (!self) return;
    windowServer().sendBehind(*self, Window::live(behindWindow));
}

Boolean IsWindowActive(WindowRef window) {
    Window* self = Window::live(window);
    return self && self->isActive();
}

OSStatus ActivateWindow(WindowRef window, Boolean activate) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    windowServer().activate(*self, activate);
    return noErr;
}

WindowRef FrontWindow() { return windowServer().frontVisible(); }

// Documents and the modal windows above them; not floating, utility, help or overlay windows.
WindowRef FrontNonFloatingWindow() {
    for (Window* window : windowServer().windows()) {
        if (window->isVisible() && (window->layer() == 0 || window->layer() == 3)) return window;
    }
    return nullptr;
}

WindowRef GetWindowList() { return findFrom(0, kAllWindowClasses, false); }

WindowRef GetNextWindow(WindowRef window) {
    Window* self = Window::live(window);
    return self ? findFrom(indexAfter(*self), kAllWindowClasses, false) : nullptr;
}

WindowRef GetFrontWindowOfClass(WindowClass windowClass, Boolean mustBeVisible) {
    return findFrom(0, windowClass, mustBeVisible);
}

WindowRef GetNextWindowOfClass(WindowRef inWindow, WindowClass windowClass, Boolean mustBeVisible) {
    Window* self = Window::live(inWindow);
    return self ? findFrom(indexAfter(*self), windowClass, mustBeVisible) : nullptr;
}

Boolean IsWindowCollapsed(WindowRef window) {
    Window* self = Window::live(window);
    return self && self->isCollapsed();
}

OSStatus CollapseWindow(WindowRef window, Boolean collapse) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    self->setCollapsed(collapse);
    return noErr;
}
