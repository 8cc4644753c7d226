#pragma once
// The platform's standard alerts, as application-modal alert windows or as sheets on a
// window, with the framework's fixed button layouts, and the fatal-error alert. Every
// operation answers the item pressed: 1 the default button, 2 the cancel button, 3 the other
// button; 0 when the alert could not be made.

#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/HIToolbox.h"

class QV_Error;

class QV_Alert {
public:
    // Passed to the platform as its alert type.
    typedef SInt16 AlertType;
    enum : AlertType {
        kAlertStop = 0,
        kAlertNote = 1,
        kAlertCaution = 2,
        kAlertPlain = 3,
    };

    // The buttons, named for the framework's texts; any other value shows one button, as
    // kModeOK does. With the caller's texts, kModeOKCancel takes the cancel text, kModeYesNo
    // the default and cancel texts, the last two all three.
    typedef SInt16 AlertMode;
    enum : AlertMode {
        kModeOK = 0,                // the platform's OK
        kModeOKCancel = 1,          // the platform's OK and Cancel
        kModeYesNo = 2,             // "GeneralYes", "GeneralNo"
        kModeYesNoCancel = 3,       // "GeneralYes", "GeneralNo", "GeneralCancel" (other)
        kModeOKCancelDontSave = 4,  // the platform's three texts
    };

    // Modal alerts. The explanation may be null; so may the caller's button texts, for no
    // such button.
    static SInt16 DoAlert(AlertType type, AlertMode mode, CFStringRef message,
                          CFStringRef explanation);
    static SInt16 DoAlert(AlertType type, AlertMode mode, CFStringRef message,
                          CFStringRef explanation, CFStringRef defaultText, CFStringRef cancelText,
                          CFStringRef otherText);
    // NUL-terminated Mac Japanese texts.
    static SInt16 DoAlert(AlertType type, AlertMode mode, const char* message,
                          const char* explanation);

    // Sheets on the parent window, run in an application-modal loop of their own.
    static SInt16 DoSheet(WindowRef parent, AlertType type, AlertMode mode, CFStringRef message,
                          CFStringRef explanation);
    static SInt16 DoSheet(WindowRef parent, AlertType type, AlertMode mode, const char* message,
                          const char* explanation);

    // Texts by key from the main bundle (or the tool's); a null table is the default table.
    static SInt16 MsgAlert(AlertType type, AlertMode mode, CFStringRef messageKey,
                           CFStringRef table);
    static SInt16 MsgAlert(AlertType type, AlertMode mode, CFStringRef messageKey,
                           CFStringRef defaultKey, CFStringRef cancelKey, CFStringRef otherKey,
                           CFStringRef table);
    static SInt16 MsgAlertFromTool(AlertType type, AlertMode mode, CFStringRef messageKey,
                                   CFStringRef table);
    static SInt16 MsgSheet(WindowRef parent, AlertType type, AlertMode mode, CFStringRef messageKey,
                           CFStringRef table);
    static SInt16 MsgSheetFromTool(WindowRef parent, AlertType type, AlertMode mode,
                                   CFStringRef messageKey, CFStringRef table);

    // The fatal-error alert for a caught error (null: one of unknown origin); an error with
    // code 0 shows nothing. Never throws.
    static void DoError(const QV_Error* error);

private:
    static OSStatus SheetHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
    // Made on first use and kept.
    static EventHandlerUPP sSheetHandlerUPP;
};
