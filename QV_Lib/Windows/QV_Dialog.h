#pragma once
// A window that can run application-modal: while it is modal and visible the rest of the
// application is blocked, and a caller can wait in the dialog's own small event loop until a
// command comes from one of its controls, whose ID is the dialog's result. Modal sections
// nest by a count; the platform's application-modal state is on exactly while the window is
// visible and the count is above 0.

#include "QV_Lib/Windows/QV_Window.h"

class QV_Dialog : public QV_Window {
public:
    QV_Dialog() = default;
    // Ends one modal section, then disposes of the window.
    ~QV_Dialog() override;

    // While the application-modal state is on, a processed command becomes the result.
    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event) override;
    // Ends the modal section; the window stays until the dialog is destroyed.
    void Close() override;
    OSStatus Show() override;
    OSStatus Hide() override;

    using QV_Window::Open;
    using QV_Window::OpenFromNib;
    // Modal: opened hidden, made modal, then shown if asked.
    virtual void Open(const char* title, const Rect* bounds, WindowClass windowClass,
                      WindowAttributes attributes, Boolean show, Boolean modal);
    virtual void OpenFromNib(CFBundleRef bundle, const char* nibName, const char* windowName,
                             Boolean show, Boolean modal);
    virtual Boolean IsModal();
    // Without a window 0; for a nested section the count before it; for the first, the status
    // of beginning the application-modal state, or whether the window is visible when it
    // cannot begin yet (it begins when the dialog is shown).
    virtual OSStatus ModalBegin();
    virtual void ModalEnd();
    // Dispatches events for up to `timeout` seconds (kEventDurationForever: 1440) and answers
    // the result as soon as there is one, else 0 (at once when the window is gone).
    virtual UInt32 ModalIdle(double timeout);
    // Dispatches the events already waiting until there is a result; 0 when none is waiting.
    virtual UInt32 ModalFlush();
    // Waits, modal, until a command is processed and answers its ID. A dialog made modal by
    // this call ends that section before it returns. Answers 0 only without a window, or once
    // the window is gone.
    virtual UInt32 ModalDialog(double timeout);

    SInt32 mModalCount = 0;
    // The platform's application-modal state is on for the window.
    Boolean mAppModal = false;
    // The last command processed while mAppModal; 0 for none.
    UInt32 mResult = 0;

private:
    OSStatus BeginAppModal();
    void EndAppModal();
    // Sends an event taken from the queue on as the loop would, and lets it go.
    static void Dispatch(EventRef event);
    // Answers and clears the result.
    UInt32 TakeResult();
};
