// The edit text controls' class: one part, kControlEditTextPart, over the whole field, and the
// handlers of its data, keys, inline input, commands, focus, clicks, drags and drawing. Both
// kinds are the same class; 'etxt' may be made without inline input.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

using Answer = OSStatus (*)(EditText&, Event&);
constexpr Answer kAnswers[] = {answerEditTextData, answerTypedText,     answerInlineInput,
                               answerEditCommand,  answerEditTextFocus, answerEditTextClick,
                               answerEditTextDrag, answerEditTextDraw};

OSStatus createField(WindowRef window, const Rect* boundsRect, CFStringRef text, OSType kind,
                     Boolean isPassword, Boolean useInlineInput, const ControlFontStyleRec* style,
                     ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    if (text && CFGetTypeID(text) != CFStringGetTypeID()) return paramErr;
    OSStatus status = makeStandardControl(window, *boundsRect, kind, outControl);
    if (status != noErr) return status;
    EditText& field = *EditText::of(*outControl);
    field.password = isPassword;
    field.inlineInput = useInlineInput;
    if (text)
        SetControlData(*outControl, kControlEntireControl, kControlEditTextCFStringTag, sizeof text,
                       &text);
    if (style) SetControlFontStyle(*outControl, style);
    return noErr;
}

}  // namespace

OSStatus EditText::handle(Event& event) {
    for (Answer answer : kAnswers) {
        OSStatus status = answer(*this, event);
        if (status != eventNotHandledErr) return status;
    }
    return eventNotHandledErr;
}

CFStringRef EditText::classID() {
    static CFStringRef id =
        registerRecordClass<EditText>(CFSTR("com.apple.HIEditUnicodeText"),
                                      {{kEventClassControl, kEventControlSetData},
                                       {kEventClassControl, kEventControlGetData},
                                       {kEventClassControl, kEventControlSetFocusPart},
                                       {kEventClassControl, kEventControlClick},
                                       {kEventClassControl, kEventControlDragEnter},
                                       {kEventClassControl, kEventControlDragWithin},
                                       {kEventClassControl, kEventControlDragLeave},
                                       {kEventClassControl, kEventControlDragReceive},
                                       {kEventClassControl, kEventControlDraw},
                                       {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                       {kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
                                       {kEventClassCommand, kEventCommandProcess},
                                       {kEventClassCommand, kEventCommandUpdateStatus}});
    return id;
}

CFStringRef editTextClassID() { return EditText::classID(); }

}  // namespace qvplat

OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                      Boolean isPassword, const ControlFontStyleRec* style,
                                      ControlRef* outControl) {
    return qvplat::createField(window, boundsRect, text, kControlKindEditUnicodeText, isPassword,
                               true, style, outControl);
}

OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                               Boolean isPassword, Boolean useInlineInput,
                               const ControlFontStyleRec* style, ControlRef* outControl) {
    return qvplat::createField(window, boundsRect, text, kControlKindEditText, isPassword,
                               useInlineInput, style, outControl);
}

// The procedures are plain function pointers: nothing to make or dispose of.
ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr proc) { return proc; }
void DisposeControlKeyFilterUPP(ControlKeyFilterUPP) {}
ControlEditTextValidationUPP NewControlEditTextValidationUPP(
    ControlEditTextValidationProcPtr proc) {
    return proc;
}
void DisposeControlEditTextValidationUPP(ControlEditTextValidationUPP) {}
EditUnicodePostUpdateUPP NewEditUnicodePostUpdateUPP(EditUnicodePostUpdateProcPtr proc) {
    return proc;
}
void DisposeEditUnicodePostUpdateUPP(EditUnicodePostUpdateUPP) {}
