// Standard sheets and the sheet calls. A standard sheet closes itself: its own command
// handler, installed when it is made and so the last of its window's handlers to run, tells
// the notification target, hides the sheet and disposes of it once the caller's handlers have
// seen the button's command.

#include "Platform/HIToolbox/StandardAlert.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

OSStatus closeOnButton(EventHandlerCallRef, EventRef event, void* userData) {
    if (alertItemFor(commandOf(event)) == 0) return eventNotHandledErr;
    auto* sheet = static_cast<Window*>(userData);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(sheet);  // until the last call here
    HideSheetWindow(sheet);
    if (sheet->standardSheet.notifyTarget) {
        SendEventToEventTarget(event, sheet->standardSheet.notifyTarget);
    }
    // A closed sheet keeps no handler of its own.
    RemoveEventHandler(sheet->standardSheet.closer);
    DisposeWindow(sheet);
    return noErr;
}

bool isSheet(const Window& window) {
    return window.windowClass() == kSheetWindowClass ||
           window.windowClass() == kSheetAlertWindowClass;
}

}  // namespace

}  // namespace qvplat

using qvplat::Window;

OSStatus CreateStandardSheet(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param,
                             EventTargetRef notifyTarget, DialogRef* outSheet) {
    if (!outSheet) return paramErr;
    qvplat::AlertContents contents{.type = alertType, .message = error, .explanation = explanation};
    if (OSStatus status = qvplat::readParams(param, contents); status != noErr) return status;
    Window* sheet = nullptr;
    OSStatus status = qvplat::makeAlertWindow(kSheetWindowClass, contents, nullptr, &sheet);
    if (status != noErr) return status;
    sheet->standardSheet.notifyTarget = notifyTarget;
    const EventTypeSpec commands{kEventClassCommand, kEventCommandProcess};
    EventHandlerRef closer = nullptr;
    InstallEventHandler(sheet, qvplat::closeOnButton, 1, &commands, sheet, &closer);
    sheet->standardSheet.closer = closer;
    *outSheet = qvplat::dialogOf(sheet);
    return noErr;
}

OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parentWindow) {
    Window* self = Window::live(sheet);
    Window* parent = Window::live(parentWindow);
    if (!self || !parent || self == parent || !qvplat::isSheet(*self)) return paramErr;
    self->parentWindow = parent;
    // From here on it follows the parent (WindowAttachment.cpp).
    self->setContentBounds(Window::sheetBounds(*self, *parent));
    ShowWindow(sheet);
    SelectWindow(sheet);
    return noErr;
}

OSStatus HideSheetWindow(WindowRef sheet) {
    Window* self = Window::live(sheet);
    if (!self || !qvplat::isSheet(*self)) return paramErr;
    HideWindow(sheet);
    self->parentWindow = nullptr;
    return noErr;
}

OSStatus GetSheetWindowParent(WindowRef sheet, WindowRef* outParentWindow) {
    Window* self = Window::live(sheet);
    if (!self || !qvplat::isSheet(*self)) return paramErr;
    if (!outParentWindow) return paramErr;
    *outParentWindow = self->parentWindow;
    return noErr;
}
