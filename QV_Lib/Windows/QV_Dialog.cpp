#include "QV_Lib/Windows/QV_Dialog.h"

namespace {

constexpr double kForever = -1.0;
constexpr double kLongestIdle = 1440.0;
// A failure of the event wait that is no time-out is tried again this many times in a row
// before ModalFlush gives up, so one that persists cannot hold the caller for ever.
constexpr int kFlushRetries = 16;

}  // namespace

QV_Dialog::~QV_Dialog() {
    if (mWindow) ModalEnd();
}

OSStatus QV_Dialog::EventHandler(EventHandlerCallRef callRef, EventRef event) {
    if (mAppModal && GetEventClass(event) == kEventClassCommand &&
        GetEventKind(event) == kEventCommandProcess) {
        HICommand command{};
        if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                              sizeof command, nullptr, &command) == noErr) {
            mResult = command.commandID;
        }
    }
    return QV_Window::EventHandler(callRef, event);
}

void QV_Dialog::Open(const char* title, const Rect* bounds, WindowClass windowClass,
                     WindowAttributes attributes, Boolean show, Boolean modal) {
    if (!modal) return QV_Window::Open(title, bounds, windowClass, attributes, show);
    QV_Window::Open(title, bounds, windowClass, attributes, false);
    ModalBegin();
    if (show) Show();
}

void QV_Dialog::OpenFromNib(CFBundleRef bundle, const char* nibName, const char* windowName,
                            Boolean show, Boolean modal) {
    if (!modal) return QV_Window::OpenFromNib(bundle, nibName, windowName, show);
    QV_Window::OpenFromNib(bundle, nibName, windowName, false);
    ModalBegin();
    if (show) Show();
}

void QV_Dialog::Close() {
    if (mWindow) ModalEnd();
}

OSStatus QV_Dialog::Show() {
    if (!mWindow || IsWindowVisible(mWindow)) return noErr;
    OSStatus status = QV_Window::Show();
    if (mWindow && IsModal() && !mAppModal) BeginAppModal();
    return status;
}

OSStatus QV_Dialog::Hide() {
    if (!mWindow || !IsWindowVisible(mWindow)) return noErr;
    if (IsModal() && mAppModal) EndAppModal();
    return QV_Window::Hide();
}

Boolean QV_Dialog::IsModal() { return mModalCount > 0; }

OSStatus QV_Dialog::ModalBegin() {
    if (!mWindow) return noErr;
    if (++mModalCount > 1) return mModalCount - 1;
    if (IsWindowVisible(mWindow) && !mAppModal) return BeginAppModal();
    return IsWindowVisible(mWindow);
}

void QV_Dialog::ModalEnd() {
    if (!mWindow || !IsModal()) return;
    --mModalCount;
    if (IsWindowVisible(mWindow) && mModalCount == 0 && mAppModal) EndAppModal();
}

UInt32 QV_Dialog::ModalIdle(double timeout) {
    double remaining = timeout == kForever ? kLongestIdle : timeout;
    // A window a person closed meanwhile brings no more results.
    while (remaining >= 0.0 && mWindow) {
        const double start = GetTickEventTime();
        if (mResult) return TakeResult();
        EventRef event = nullptr;
        if (ReceiveNextEvent(0, nullptr, remaining, kEventRemoveFromQueue, &event) != noErr) break;
        Dispatch(event);
        remaining -= GetTickEventTime() - start;
    }
    return 0;
}

UInt32 QV_Dialog::ModalFlush() {
    int failures = 0;
    while (!mResult) {
        EventRef event = nullptr;
        OSStatus status =
            ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &event);
        if (status == eventLoopTimedOutErr) return 0;
        if (status != noErr) {
            if (++failures > kFlushRetries) return 0;
            continue;
        }
        failures = 0;
        Dispatch(event);
    }
    return TakeResult();
}

UInt32 QV_Dialog::ModalDialog(double timeout) {
    if (!mWindow) return 0;
    const bool began = !IsModal();
    if (began) ModalBegin();
    UInt32 result = 0;
    while (mWindow && (result = ModalIdle(timeout)) == 0) {
    }
    if (began) ModalEnd();
    return result;
}

OSStatus QV_Dialog::BeginAppModal() {
    mAppModal = true;
    return BeginAppModalStateForWindow(mWindow);
}

void QV_Dialog::EndAppModal() {
    EndAppModalStateForWindow(mWindow);
    mAppModal = false;
}

void QV_Dialog::Dispatch(EventRef event) {
    SendEventToEventTarget(event, GetEventDispatcherTarget());
    ReleaseEvent(event);
}

UInt32 QV_Dialog::TakeResult() {
    const UInt32 result = mResult;
    mResult = 0;
    return result;
}
