// The window calls of creation and identity: making and disposing of windows, their event
// target, class, attributes, title and the caller's value.

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Window.h"

using qvplat::Window;

OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes,
                         const Rect* contentBounds, WindowRef* outWindow) {
    if (!contentBounds || !outWindow) return paramErr;
    Window* window = nullptr;
    OSStatus status = Window::create(windowClass, attributes, *contentBounds, &window);
    if (status == noErr) *outWindow = window;
    return status;
}

void DisposeWindow(WindowRef window) {
    Window* self = Window::live(window);
    if (!self) return;
    self->dispose();
    self->release();
}

Boolean IsValidWindowPtr(WindowRef window) { return Window::live(window) != nullptr; }

EventTargetRef GetWindowEventTarget(WindowRef window) {
    Window* self = Window::live(window);
    return self ? static_cast<qvplat::EventTarget*>(self) : nullptr;
}

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outClass) return paramErr;
    *outClass = self->windowClass();
    return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outAttributes) return paramErr;
    *outAttributes = self->attributes();
    return noErr;
}

OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese,
                                WindowAttributes clearThese) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    self->changeAttributes(setThese, clearThese);
    return noErr;
}

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (title && !qvplat::objectCast<qvplat::String>(title)) return paramErr;
    self->setTitle(title);
    return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outTitle) return paramErr;
    *outTitle = self->title() ? CFStringCreateCopy(nullptr, self->title())
                              : CFStringCreateWithCharacters(nullptr, nullptr, 0);
    return noErr;
}

void SetWRefCon(WindowRef window, SRefCon data) {
    if (Window* self = Window::live(window)) self->refCon = data;
}

SRefCon GetWRefCon(WindowRef window) {
    Window* self = Window::live(window);
    return self ? self->refCon : nullptr;
}
