#include "QV_Lib/Windows/QV_Alert.h"

#include <cstddef>
#include <string>

#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Windows/QV_Error.h"

EventHandlerUPP QV_Alert::sSheetHandlerUPP = nullptr;

namespace {

using Params = AlertStdCFStringAlertParamRec;

// The framework's button texts, looked up only for the modes that show them; they live until
// the alert has been made with them.
struct FrameworkTexts {
    QV_LocalString yes;
    QV_LocalString no;
    QV_LocalString cancel;
};

void SetFrameworkButtons(QV_Alert::AlertMode mode, Params& params, FrameworkTexts& texts) {
    switch (mode) {
        case QV_Alert::kModeOKCancel:
            params.cancelText = kAlertDefaultCancelText;
            break;
        case QV_Alert::kModeYesNoCancel:
            texts.cancel.Load(CFSTR("GeneralCancel"));
            params.otherText = texts.cancel;
            // Escape means cancel here, not "No", which could throw a person's work away.
            params.cancelButton = kAlertStdAlertOtherButton;
            [[fallthrough]];
        case QV_Alert::kModeYesNo:
            texts.yes.Load(CFSTR("GeneralYes"));
            texts.no.Load(CFSTR("GeneralNo"));
            params.defaultText = texts.yes;
            params.cancelText = texts.no;
            break;
        case QV_Alert::kModeOKCancelDontSave:
            params.cancelText = kAlertDefaultCancelText;
            params.otherText = kAlertDefaultOtherText;
            break;
        default:
            break;
    }
}

void SetCallerButtons(QV_Alert::AlertMode mode, Params& params, CFStringRef defaultText,
                      CFStringRef cancelText, CFStringRef otherText) {
    switch (mode) {
        case QV_Alert::kModeOKCancel:
            params.cancelText = cancelText;
            break;
        case QV_Alert::kModeYesNo:
            params.defaultText = defaultText;
            params.cancelText = cancelText;
            break;
        case QV_Alert::kModeYesNoCancel:
        case QV_Alert::kModeOKCancelDontSave:
            params.defaultText = defaultText;
            params.cancelText = cancelText;
            params.otherText = otherText;
            break;
        default:
            break;
    }
}

bool GetDefaultParams(Params& params) {
    return GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne) == noErr;
}

SInt16 RunAlert(QV_Alert::AlertType type, CFStringRef message, CFStringRef explanation,
                Params& params) {
    params.movable = true;
    DialogRef alert = nullptr;
    if (CreateStandardAlert(type, message, explanation, &params, &alert) != noErr) return 0;
    DialogItemIndex item = 0;
    if (RunStandardAlert(alert, nullptr, &item) != noErr) return 0;
    return item;
}

enum class Bundle { Main, Tool };

void LoadText(QV_LocalString& text, CFStringRef key, CFStringRef table, Bundle bundle) {
    if (bundle == Bundle::Tool) {
        table ? text.LoadFromTool(key, table) : text.LoadFromTool(key);
    } else {
        table ? text.Load(key, table) : text.Load(key);
    }
}

struct SheetState {
    WindowRef sheet;
    SInt16* result;
};

// The fatal-error text in Mac Japanese, at most 255 bytes, double-byte characters kept whole.
std::string ErrorText(const QV_Error* error) {
    QV_String head;
    head.SetUTF8(error ? "致命的なエラーが発生しました。\n発生箇所："
                       : "致命的なエラーが発生しました。\n発生箇所：不明");
    std::string text;
    head.Get(text);
    if (error) {
        text += std::to_string(error->mErrorCode) + " : " + std::to_string(error->mLine) + " of " +
                error->mFile + " : " + error->mMessage;
    }
    constexpr std::size_t kMaxBytes = 255;
    if (text.size() > kMaxBytes) text.resize(qvlib::characterCut(text, 0, kMaxBytes));
    return text;
}

}  // namespace

SInt16 QV_Alert::DoAlert(AlertType type, AlertMode mode, CFStringRef message,
                         CFStringRef explanation) {
    Params params;
    if (!GetDefaultParams(params)) return 0;
    FrameworkTexts texts;
    SetFrameworkButtons(mode, params, texts);
    return RunAlert(type, message, explanation, params);
}

SInt16 QV_Alert::DoAlert(AlertType type, AlertMode mode, CFStringRef message,
                         CFStringRef explanation, CFStringRef defaultText, CFStringRef cancelText,
                         CFStringRef otherText) {
    Params params;
    if (!GetDefaultParams(params)) return 0;
    SetCallerButtons(mode, params, defaultText, cancelText, otherText);
    return RunAlert(type, message, explanation, params);
}

SInt16 QV_Alert::DoAlert(AlertType type, AlertMode mode, const char* message,
                         const char* explanation) {
    QV_String messageText(message);
    QV_String explanationText(explanation);
    return DoAlert(type, mode, static_cast<CFStringRef>(messageText),
                   static_cast<CFStringRef>(explanationText));
}

SInt16 QV_Alert::DoSheet(WindowRef parent, AlertType type, AlertMode mode, CFStringRef message,
                         CFStringRef explanation) {
    SInt16 result = 0;
    Params params;
    if (!GetDefaultParams(params)) return 0;
    FrameworkTexts texts;
    SetFrameworkButtons(mode, params, texts);
    DialogRef sheet = nullptr;
    if (CreateStandardSheet(type, message, explanation, &params, nullptr, &sheet) != noErr) {
        return 0;
    }
    WindowRef window = GetDialogWindow(sheet);
    if (!sSheetHandlerUPP) sSheetHandlerUPP = NewEventHandlerUPP(SheetHandler);
    SheetState state{.sheet = window, .result = &result};
    const EventTypeSpec commands{kEventClassCommand, kEventCommandProcess};
    EventHandlerRef handler = nullptr;
    if (InstallEventHandler(GetWindowEventTarget(window), sSheetHandlerUPP, 1, &commands, &state,
                            &handler) != noErr) {
        DisposeDialog(sheet);
        return result;
    }
    // A sheet that cannot be shown (no parent) could never be answered: no loop for it.
    if (ShowSheetWindow(window, parent) != noErr) {
        RemoveEventHandler(handler);
        DisposeDialog(sheet);
        return 0;
    }
    RunAppModalLoopForWindow(window);
    RemoveEventHandler(handler);
    return result;
}

SInt16 QV_Alert::DoSheet(WindowRef parent, AlertType type, AlertMode mode, const char* message,
                         const char* explanation) {
    QV_String messageText(message);
    QV_String explanationText(explanation);
    return DoSheet(parent, type, mode, static_cast<CFStringRef>(messageText),
                   static_cast<CFStringRef>(explanationText));
}

OSStatus QV_Alert::SheetHandler(EventHandlerCallRef, EventRef event, void* userData) {
    auto* state = static_cast<SheetState*>(userData);
    HICommand command;
    if (GetEventClass(event) != kEventClassCommand || GetEventKind(event) != kEventCommandProcess ||
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                          nullptr, &command) != noErr) {
        return eventNotHandledErr;
    }
    SInt16 item = 0;
    switch (command.commandID) {
        case kHICommandOK:
            item = 1;
            break;
        case kHICommandCancel:
            item = 2;
            break;
        case kHICommandOther:
            item = 3;
            break;
        default:
            return eventNotHandledErr;
    }
    *state->result = item;
    QuitAppModalLoopForWindow(state->sheet);
    // The platform's own handling of the button closes the sheet.
    return eventNotHandledErr;
}

SInt16 QV_Alert::MsgAlert(AlertType type, AlertMode mode, CFStringRef messageKey,
                          CFStringRef table) {
    QV_LocalString message;
    LoadText(message, messageKey, table, Bundle::Main);
    return DoAlert(type, mode, static_cast<CFStringRef>(message),
                   static_cast<CFStringRef>(nullptr));
}

SInt16 QV_Alert::MsgAlert(AlertType type, AlertMode mode, CFStringRef messageKey,
                          CFStringRef defaultKey, CFStringRef cancelKey, CFStringRef otherKey,
                          CFStringRef table) {
    QV_LocalString message, defaultText, cancelText, otherText;
    LoadText(message, messageKey, table, Bundle::Main);
    LoadText(defaultText, defaultKey, table, Bundle::Main);
    LoadText(cancelText, cancelKey, table, Bundle::Main);
    LoadText(otherText, otherKey, table, Bundle::Main);
    return DoAlert(type, mode, message, nullptr, defaultText, cancelText, otherText);
}

SInt16 QV_Alert::MsgAlertFromTool(AlertType type, AlertMode mode, CFStringRef messageKey,
                                  CFStringRef table) {
    QV_LocalString message;
    LoadText(message, messageKey, table, Bundle::Tool);
    return DoAlert(type, mode, static_cast<CFStringRef>(message),
                   static_cast<CFStringRef>(nullptr));
}

SInt16 QV_Alert::MsgSheet(WindowRef parent, AlertType type, AlertMode mode, CFStringRef messageKey,
                          CFStringRef table) {
    QV_LocalString message;
    LoadText(message, messageKey, table, Bundle::Main);
    return DoSheet(parent, type, mode, static_cast<CFStringRef>(message),
                   static_cast<CFStringRef>(nullptr));
}

SInt16 QV_Alert::MsgSheetFromTool(WindowRef parent, AlertType type, AlertMode mode,
                                  CFStringRef messageKey, CFStringRef table) {
    QV_LocalString message;
    LoadText(message, messageKey, table, Bundle::Tool);
    return DoSheet(parent, type, mode, static_cast<CFStringRef>(message),
                   static_cast<CFStringRef>(nullptr));
}

void QV_Alert::DoError(const QV_Error* error) {
    if (error && error->mErrorCode == 0) return;
    try {
        DoAlert(kAlertCaution, kModeOK, ErrorText(error).c_str(), nullptr);
    } catch (...) {
        // Reporting an error must not raise another one into the event handler.
    }
}
