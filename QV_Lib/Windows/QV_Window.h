#pragma once
// One platform window, made from a class, attributes and bounds or from a window of a nib
// file, registered on the window and receiving its events through the handler base; showing,
// hiding, titles, sizes and placement on the screen, its controls by ID, the keyboard focus and
// the default and cancel buttons. The dialog and the drawer derive from it.
//
// Opening fails with QV_Error -4001, whatever failed inside. Every other operation does
// nothing, or answers false, zeros or the empty text, without a window.

#include <string>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Events/QV_Handler.h"

// The controls stand above the windows: the operations that take one are defined with them
// (QV_Lib/Controls/QV_WindowControls.cpp).
class QV_Control;

class QV_Window : public QV_Handler {
public:
    // Set in mFlags: showing and hiding zoom (TransitionWindow) instead of appearing at once.
    enum : UInt32 { kFlagZoomTransition = 1u << 0 };
    // The window property holding the object's address.
    enum : OSType { kRegistrationCreator = 'QVLB', kRegistrationTag = 'QVWN' };
    enum : OSStatus { kOpenError = -4001 };

    QV_Window() = default;
    // Closes the window.
    ~QV_Window() override;

    // Clears the keyboard focus when the window is asked to give it up; every event then goes
    // on to the platform's standard handling.
    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event) override;
    // The title is Mac Japanese and may be null. The window gets the standard handler.
    virtual void Open(const char* title, const Rect* bounds, WindowClass windowClass,
                      WindowAttributes attributes, Boolean show);
    // A null bundle is the main bundle.
    virtual void OpenFromNib(CFBundleRef bundle, const char* nibName, const char* windowName,
                             Boolean show);
    // Hides the window and disposes of it.
    virtual void Close();
    // With kFlagZoomTransition, a window shown gives its first focusable view the keyboard
    // focus and answers how that went (errCouldntSetFocus when no view takes it).
    virtual OSStatus Show();
    // Then the cursor is the arrow.
    virtual OSStatus Hide();

    Boolean IsShow();
    void Select();
    void SetTitle(const char* text);
    // Mac Japanese.
    void GetTitle(std::string& out);
    // The port's bounds: (0, 0) at the top left of the content.
    void GetBounds(Rect* bounds);
    void SetResizeLimits(CGSize* minimum, CGSize* maximum);
    void GetResizeLimits(CGSize* minimum, CGSize* maximum);
    // Within the resize limits.
    void SetSize(int width, int height, Boolean update);
    // 1 the top right, 2 the bottom left, 3 the bottom right, any other the top left of the
    // main screen's available bounds.
    void RepositionWindowOnScreen(int corner);

    // True when a control of the window has the ID; the wrapper then holds it, and holds
    // nothing otherwise.
    Boolean GetControl(QV_Control& control, OSType signature, SInt32 number);
    // True when the platform gave the wrapper's control the focus on that part.
    Boolean SetKeyboardFocus(QV_Control& control, ControlPartCode part);
    // True when a control with the ID was found and marked, and became the window's default
    // (or cancel) button; a mark the control refuses throws QV_Error.
    Boolean SetDefaultButton(OSType signature, SInt32 number);
    Boolean SetCancelButton(OSType signature, SInt32 number);

    // Owned; null until opened and again after Close, or once the platform closed it.
    WindowRef mWindow = nullptr;
    UInt32 mFlags = kFlagZoomTransition;

private:
    // What every opening does once the window exists: drag tracking and the registration,
    // then the handler with the window's events.
    void Register();
    void Listen();
};
