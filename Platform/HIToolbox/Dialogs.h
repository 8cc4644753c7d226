#pragma once
// Standard alerts and sheets: a message, an optional explanation and up to three push buttons
// (default at the right, cancel to its left, other at the far left), shown as an
// application-modal alert window or as a sheet on a parent window. Return presses the default
// button and Escape the cancel button, when the alert has them.

#include <cstdint>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/MacWindows.h"

// A dialog is its window: the reference names the same record as GetDialogWindow answers.
typedef struct OpaqueDialogPtr* DialogRef;
typedef SInt16 DialogItemIndex;

typedef SInt16 AlertType;
enum : AlertType {
    kAlertStopAlert = 0,
    kAlertNoteAlert = 1,
    kAlertCautionAlert = 2,
    kAlertPlainAlert = 3,
};

// Items of a standard alert: its buttons.
enum : DialogItemIndex {
    kAlertStdAlertOKButton = 1,
    kAlertStdAlertCancelButton = 2,
    kAlertStdAlertOtherButton = 3,
};

enum : UInt32 {
    kStdCFStringAlertVersionOne = 1,
};

// Where the alert goes; every position places it centred on the main screen's available
// bounds, a sheet at the top centre of its parent's content.
enum : UInt16 {
    kWindowDefaultPosition = 0,
    kWindowCenterMainScreen = 1,
    kWindowAlertPositionMainScreen = 2,
};

// As a button's text: the platform's own text for that place (null means no such button).
// The marker is (CFStringRef)-1, an address no string has.
// NOLINTNEXTLINE(performance-no-int-to-ptr): a marker, never dereferenced
inline const CFStringRef kAlertDefaultOKText = reinterpret_cast<CFStringRef>(std::intptr_t{-1});
inline const CFStringRef kAlertDefaultCancelText = kAlertDefaultOKText;
inline const CFStringRef kAlertDefaultOtherText = kAlertDefaultOKText;

// defaultButton and cancelButton name the items that Return and Escape press (0: none); an
// item whose button is not there presses nothing. The help button and the flags are not
// offered; they are kept as given.
struct AlertStdCFStringAlertParamRec {
    UInt32 version;
    Boolean movable;
    Boolean helpButton;
    CFStringRef defaultText;
    CFStringRef cancelText;
    CFStringRef otherText;
    DialogItemIndex defaultButton;
    DialogItemIndex cancelButton;
    UInt16 position;
    OptionBits flags;
};

// The event loop makes no classic event records, so a filter is never called:
// RunStandardAlert refuses one rather than skip it silently.
struct EventRecord;
typedef Boolean (*ModalFilterProcPtr)(DialogRef dialog, EventRecord* event,
                                      DialogItemIndex* itemHit);
typedef ModalFilterProcPtr ModalFilterUPP;

// The platform's defaults: not movable, the default button with the platform's OK text and
// no cancel or other button; Return presses item 1, Escape item 2 once there is one.
OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version);

// A hidden alert window (kMovableAlertWindowClass when movable, else kAlertWindowClass),
// centred on the main screen; the explanation and the parameters may be null (the defaults).
// An alert without any button could never be dismissed: it gets the OK button.
OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert);
// Shows the alert, runs an application-modal loop until one of its buttons is pressed,
// disposes of the alert and answers the item pressed. The filter must be null.
OSStatus RunStandardAlert(DialogRef alert, ModalFilterUPP filter, DialogItemIndex* outItemHit);
WindowRef GetDialogWindow(DialogRef dialog);
// Disposes of an alert that is not to be run.
void DisposeDialog(DialogRef dialog);

// A hidden sheet (kSheetWindowClass) with the alert's contents. When one of its buttons is
// pressed, its command ('ok  ', 'not!' or 'othr') goes to the handlers on the sheet's window
// and then to the notification target, if any; then the sheet hides and disposes of itself.
OSStatus CreateStandardSheet(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param,
                             EventTargetRef notifyTarget, DialogRef* outSheet);
// Shows the sheet at the top centre of the parent's content, just in front of the parent; it stays
// there as the parent moves and resizes.
OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parentWindow);
// Hides the sheet and detaches it from its parent.
OSStatus HideSheetWindow(WindowRef sheet);
// The parent of a shown sheet; null for one not shown.
OSStatus GetSheetWindowParent(WindowRef sheet, WindowRef* outParentWindow);
