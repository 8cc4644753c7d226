#pragma once
// The standard controls: push buttons, static text and check boxes, command IDs on any
// control, and the window's default and cancel buttons. A control made for a window is put in
// its content view, which owns it from then on (the reference answered is borrowed); made
// without a window it is a free control that the caller owns and releases.

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"

enum : OSType {
    kControlKindPushButton = 'push',
    kControlKindStaticText = 'stxt',
    kControlKindCheckBox = 'cbox',
};

enum : ControlPartCode {
    kControlButtonPart = 10,
    kControlCheckBoxPart = 11,
};

// Control data tags.
enum : OSType {
    // Boolean: drawn as the default button, or as the cancel button.
    kControlPushButtonDefaultTag = 'dflt',
    kControlPushButtonCancelTag = 'cncl',
    // CFStringRef: the static text's text, which is also its title. Getting it answers a
    // reference that the caller releases.
    kControlStaticTextCFStringTag = 'cfst',
    // ControlFontStyleRec: the style the control was made with.
    kControlFontStyleTag = 'font',
};

enum : SInt32 {
    kControlCheckBoxUncheckedValue = 0,
    kControlCheckBoxCheckedValue = 1,
    kControlCheckBoxMixedValue = 2,
};

// Which fields of the style record apply.
enum : SInt16 {
    kControlUseFontMask = 0x0001,
    kControlUseFaceMask = 0x0002,
    kControlUseSizeMask = 0x0004,
    kControlUseJustMask = 0x0040,
};

// The theme's fonts, named by negative font numbers in the style record.
enum : SInt16 {
    kControlFontBigSystemFont = -1,
    kControlFontSmallSystemFont = -2,
    kControlFontSmallBoldSystemFont = -3,
    kControlFontViewSystemFont = -4,
};

struct ControlFontStyleRec {
    SInt16 flags;
    SInt16 font;
    SInt16 size;
    SInt16 style;
    SInt16 mode;
    SInt16 just;
};

// Sets the control's style data (kControlFontStyleTag), which its drawing reads.
OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);

// Bounds are in the content's coordinates (a free control's are its frame as given).
OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                 ControlRef* outControl);
// The style may be null.
OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl);
// An auto-toggling check box flips between unchecked and checked when it is hit.
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                               SInt32 initialValue, Boolean autoToggle, ControlRef* outControl);

// A control with a command ID other than 0 sends that command when it is hit: a command event
// from the control (kHICommandFromControl, the control as its source) sent to the control,
// and from there up to its window and the application.
OSStatus SetControlCommandID(ControlRef control, UInt32 commandID);
OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID);

// The buttons that Return (or Enter) and Escape press. A null control clears the role; the
// button is marked as the default or cancel button (kControlPushButtonDefaultTag,
// kControlPushButtonCancelTag) while it has the role.
OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control);
OSStatus SetWindowCancelButton(WindowRef window, ControlRef control);
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* outControl);
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* outControl);
