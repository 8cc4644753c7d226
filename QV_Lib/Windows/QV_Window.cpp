#include "QV_Lib/Windows/QV_Window.h"

#include <iterator>

#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "QV_Lib/Windows/QV_WindowViews.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Windows/QV_Window";

constexpr EventTypeSpec kWindowEvents[] = {
    {kEventClassWindow, kEventWindowClose},
    {kEventClassWindow, kEventWindowActivated},
    {kEventClassWindow, kEventWindowDeactivated},
    {kEventClassWindow, kEventWindowFocusRelinquish},
    // The window closed by the platform (its close box), so the object lets go of it.
    {kEventClassWindow, kEventWindowClosed},
};

void check(OSStatus status, int line) { ThrowError(status, nullptr, kSourceFile, line); }

OSStatus setTitle(WindowRef window, const char* text) {
    QV_String title(text);
    return SetWindowTitleWithCFString(window, title);
}

SInt16 clampedTo(int size, CGFloat minimum, CGFloat maximum) {
    if (size < minimum) return static_cast<SInt16>(minimum);
    if (size > maximum) return static_cast<SInt16>(maximum);
    return static_cast<SInt16>(size);
}

}  // namespace

QV_Window::~QV_Window() { Close(); }

OSStatus QV_Window::EventHandler(EventHandlerCallRef callRef, EventRef event) {
    if (GetEventClass(event) == kEventClassWindow) {
        switch (GetEventKind(event)) {
            case kEventWindowFocusRelinquish:
                if (mWindow) ClearKeyboardFocus(mWindow);
                break;
            case kEventWindowClosed:
                mWindow = nullptr;
                break;
            default:
                break;
        }
    }
    return QV_Handler::EventHandler(callRef, event);
}

void QV_Window::Open(const char* title, const Rect* bounds, WindowClass windowClass,
                     WindowAttributes attributes, Boolean show) {
    if (mWindow) check(kOpenError, __LINE__);
    try {
        check(CreateNewWindow(windowClass, attributes | kWindowStandardHandlerAttribute, bounds,
                              &mWindow),
              __LINE__);
        Register();
        if (title) check(setTitle(mWindow, title), __LINE__);
        Listen();
        if (show) Show();
    } catch (...) {
        check(kOpenError, __LINE__);
    }
}

void QV_Window::OpenFromNib(CFBundleRef bundle, const char* nibName, const char* windowName,
                            Boolean show) {
    if (mWindow) check(kOpenError, __LINE__);
    const QV_String nib(nibName);
    const QV_String name(windowName);
    IBNibRef nibRef = nullptr;
    try {
        if (!bundle) bundle = CFBundleGetMainBundle();
        ThrowNIL(bundle, kOpenError, nullptr, kSourceFile, __LINE__);
        check(CreateNibReferenceWithCFBundle(bundle, nib, &nibRef), __LINE__);
        check(CreateWindowFromNib(nibRef, name, &mWindow), __LINE__);
        Register();
        Listen();
        if (show) Show();
        DisposeNibReference(nibRef);
    } catch (...) {
        if (nibRef) DisposeNibReference(nibRef);
        check(kOpenError, __LINE__);
    }
}

void QV_Window::Register() {
    check(SetAutomaticControlDragTrackingEnabledForWindow(mWindow, true), __LINE__);
    // Pointer-sized: the address does not fit the four bytes a 32-bit system gave it.
    QV_Window* self = this;
    check(SetWindowProperty(mWindow, kRegistrationCreator, kRegistrationTag, sizeof self, &self),
          __LINE__);
}

void QV_Window::Listen() {
    check(InstallHandler(GetWindowEventTarget(mWindow)), __LINE__);
    check(AddEventTypes(std::size(kWindowEvents), kWindowEvents), __LINE__);
}

void QV_Window::Close() {
    if (!mWindow) return;
    Hide();
    // A handler may have closed it meanwhile.
    if (!mWindow) return;
    DisposeWindow(mWindow);
    mWindow = nullptr;
}

OSStatus QV_Window::Show() {
    if (!mWindow || IsWindowVisible(mWindow)) return noErr;
    if (!(mFlags & kFlagZoomTransition)) {
        ShowWindow(mWindow);
        return noErr;
    }
    OSStatus status = TransitionWindow(mWindow, kWindowZoomTransitionEffect,
                                       kWindowShowTransitionAction, nullptr);
    if (status != noErr || !mWindow) return status;
    ClearKeyboardFocus(mWindow);
    return HIViewAdvanceFocus(QV_GetContentView(mWindow), 0);
}

OSStatus QV_Window::Hide() {
    if (!mWindow || !IsWindowVisible(mWindow)) return noErr;
    OSStatus status = noErr;
    if (mFlags & kFlagZoomTransition) {
        status = TransitionWindow(mWindow, kWindowZoomTransitionEffect, kWindowHideTransitionAction,
                                  nullptr);
    } else {
        HideWindow(mWindow);
    }
    SetThemeCursor(kThemeArrowCursor);
    return status;
}

Boolean QV_Window::IsShow() { return mWindow && IsWindowVisible(mWindow); }

void QV_Window::Select() {
    if (mWindow) SelectWindow(mWindow);
}

void QV_Window::SetTitle(const char* text) {
    if (mWindow) setTitle(mWindow, text);
}

void QV_Window::GetTitle(std::string& out) {
    out.clear();
    CFStringRef title = nullptr;
    if (!mWindow || CopyWindowTitleAsCFString(mWindow, &title) != noErr) return;
    QV_String(title).Get(out);
    CFRelease(title);
}

void QV_Window::GetBounds(Rect* bounds) {
    if (!bounds) return;
    *bounds = Rect{};
    if (mWindow) GetPortBounds(GetWindowPort(mWindow), bounds);
}

void QV_Window::SetResizeLimits(CGSize* minimum, CGSize* maximum) {
    if (mWindow) SetWindowResizeLimits(mWindow, minimum, maximum);
}

void QV_Window::GetResizeLimits(CGSize* minimum, CGSize* maximum) {
    if (mWindow) GetWindowResizeLimits(mWindow, minimum, maximum);
}

void QV_Window::SetSize(int width, int height, Boolean update) {
    if (!mWindow) return;
    HISize minimum{}, maximum{};
    GetWindowResizeLimits(mWindow, &minimum, &maximum);
    SizeWindow(mWindow, clampedTo(width, minimum.width, maximum.width),
               clampedTo(height, minimum.height, maximum.height), update);
}

void QV_Window::RepositionWindowOnScreen(int corner) {
    if (!mWindow) return;
    Rect area{}, structure{};
    if (GetAvailableWindowPositioningBounds(GetGDevice(), &area) != noErr ||
        GetWindowBounds(mWindow, kWindowStructureRgn, &structure) != noErr) {
        return;
    }
    const int width = structure.right - structure.left;
    const int height = structure.bottom - structure.top;
    const bool right = corner == 1 || corner == 3;
    const bool bottom = corner == 2 || corner == 3;
    const int left = right ? area.right - width : area.left;
    const int top = bottom ? area.bottom - height : area.top;
    const Rect placed{static_cast<SInt16>(top), static_cast<SInt16>(left),
                      static_cast<SInt16>(top + height), static_cast<SInt16>(left + width)};
    SetWindowBounds(mWindow, kWindowStructureRgn, &placed);
}
