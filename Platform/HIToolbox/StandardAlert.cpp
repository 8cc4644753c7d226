// Standard alerts: made hidden and centred on the main screen, run in an application-modal
// loop until one of their buttons sends its command, then disposed of.

#include "Platform/HIToolbox/StandardAlert.h"

#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

void centreOnMainScreen(WindowRef window) {
    Rect available{};
    GetAvailableWindowPositioningBounds(nullptr, &available);
    Rect structure{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    auto width = static_cast<SInt16>(structure.right - structure.left);
    auto height = static_cast<SInt16>(structure.bottom - structure.top);
    auto left =
        static_cast<SInt16>(available.left + (available.right - available.left - width) / 2);
    auto top = static_cast<SInt16>(available.top + (available.bottom - available.top - height) / 2);
    Rect centred{top, left, static_cast<SInt16>(top + height), static_cast<SInt16>(left + width)};
    SetWindowBounds(window, kWindowStructureRgn, &centred);
}

struct RunningAlert {
    WindowRef window;
    DialogItemIndex itemHit = 0;
};

OSStatus takeButtonCommand(EventHandlerCallRef, EventRef event, void* userData) {
    auto* alert = static_cast<RunningAlert*>(userData);
    DialogItemIndex item = alertItemFor(commandOf(event));
    if (item == 0) return eventNotHandledErr;
    alert->itemHit = item;
    QuitAppModalLoopForWindow(alert->window);
    return noErr;
}

}  // namespace

}  // namespace qvplat

using qvplat::Window;

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version) {
    if (!param || version != kStdCFStringAlertVersionOne) return paramErr;
    *param = AlertStdCFStringAlertParamRec{.version = kStdCFStringAlertVersionOne,
                                           .movable = false,
                                           .helpButton = false,
                                           .defaultText = kAlertDefaultOKText,
                                           .cancelText = nullptr,
                                           .otherText = nullptr,
                                           .defaultButton = kAlertStdAlertOKButton,
                                           .cancelButton = kAlertStdAlertCancelButton,
                                           .position = kWindowDefaultPosition,
                                           .flags = 0};
    return noErr;
}

OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert) {
    if (!outAlert) return paramErr;
    qvplat::AlertContents contents{.type = alertType, .message = error, .explanation = explanation};
    if (OSStatus status = qvplat::readParams(param, contents); status != noErr) return status;
    WindowClass windowClass =
        contents.params.movable ? kMovableAlertWindowClass : kAlertWindowClass;
    Window* window = nullptr;
    OSStatus status =
        qvplat::makeAlertWindow(windowClass, contents, qvplat::centreOnMainScreen, &window);
    if (status == noErr) *outAlert = qvplat::dialogOf(window);
    return status;
}

OSStatus RunStandardAlert(DialogRef alert, ModalFilterUPP filter, DialogItemIndex* outItemHit) {
    WindowRef window = GetDialogWindow(alert);
    if (!window || filter || !outItemHit) return paramErr;
    qvplat::RunningAlert running{.window = window};
    const EventTypeSpec commands{kEventClassCommand, kEventCommandProcess};
    EventHandlerRef handler = nullptr;
    OSStatus status = InstallEventHandler(GetWindowEventTarget(window), qvplat::takeButtonCommand,
                                          1, &commands, &running, &handler);
    if (status != noErr) return status;
    ShowWindow(window);
    SelectWindow(window);
    status = RunAppModalLoopForWindow(window);
    RemoveEventHandler(handler);
    DisposeWindow(window);
    *outItemHit = running.itemHit;
    return status;
}

WindowRef GetDialogWindow(DialogRef dialog) { return Window::live(qvplat::windowRefOf(dialog)); }

void DisposeDialog(DialogRef dialog) { DisposeWindow(GetDialogWindow(dialog)); }
