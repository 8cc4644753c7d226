#pragma once
// The standard controls: push buttons, static text, check boxes, edit text fields, combo boxes,
// pop-up buttons, radio buttons and groups, group boxes, user panes, image wells, scroll bars
// and little arrows; command IDs on any control, and the window's default and cancel buttons. A
// control made for a window is put in its content view, which owns it from then on (the reference
// answered is borrowed); made without a window it is a free control that the caller owns and
// releases.

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"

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
    // Boolean, for the whole button or its part: drawn as the default button, or as the cancel
    // button.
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

// The edit text controls ('eutx', and 'etxt' with the choice of inline input) hold Unicode text of
// at most kControlEditTextMaxBytes bytes of Mac Japanese, cut between characters when more
// arrives. Typed keys reach the control as kEventTextInputUnicodeForKeyEvent and pass its key
// filter first; what arrives otherwise (a paste, a cut or clear, confirmed inline input, text
// handed over by the input method) is followed by a call of its validation procedure. The
// control takes the keyboard focus in kControlEditTextPart when it is clicked or tabbed into
// (then with all its text selected), and answers the edit commands (kHICommandCut, Copy, Paste,
// Clear and SelectAll) and their status while it has it. A multi-line field (the default) shows
// its text's lines one below the other, unwrapped, and Return makes a new one; up and down move
// a line, or to the start or end from the first or last.
enum : OSType {
    kControlKindEditText = 'etxt',
    kControlKindEditUnicodeText = 'eutx',
};

enum : SInt32 {
    kControlEditTextMaxBytes = 32767,
};

typedef SInt16 ControlKeyFilterResult;
enum : ControlKeyFilterResult {
    kControlKeyFilterBlockKey = 0,
    kControlKeyFilterPassKey = 1,
};

typedef unsigned long UniCharArrayOffset;
typedef UniChar** UniCharArrayHandle;

// Called for each typed character with the key's code, the character's Mac Japanese code (a
// one-byte character, or the first byte of a two-byte one) and the modifiers; a filter may
// change the character to another one-byte character.
typedef ControlKeyFilterResult (*ControlKeyFilterProcPtr)(ControlRef control, SInt16* keyCode,
                                                          SInt16* charCode,
                                                          EventModifiers* modifiers);
typedef ControlKeyFilterProcPtr ControlKeyFilterUPP;
// Called after each change a person makes without typing it (a paste, a cut or clear, confirmed
// inline input, a choice from a combo box's list); changes a program makes through the data
// tags call nothing.
typedef void (*ControlEditTextValidationProcPtr)(ControlRef control);
typedef ControlEditTextValidationProcPtr ControlEditTextValidationUPP;
// Called after each inline input update with the control's whole text as a handle of UTF-16
// units, their count, and the active input area's range in it (both -1 once the input is
// confirmed); the last argument is the control. The handle is the caller's.
typedef Boolean (*EditUnicodePostUpdateProcPtr)(UniCharArrayHandle uniText,
                                                UniCharCount uniTextLength,
                                                UniCharArrayOffset iStartOffset,
                                                UniCharArrayOffset iEndOffset, void* refcon);
typedef EditUnicodePostUpdateProcPtr EditUnicodePostUpdateUPP;

inline constexpr UniCharArrayOffset kNoActiveInputArea = static_cast<UniCharArrayOffset>(-1);

ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr proc);
void DisposeControlKeyFilterUPP(ControlKeyFilterUPP upp);
ControlEditTextValidationUPP NewControlEditTextValidationUPP(ControlEditTextValidationProcPtr proc);
void DisposeControlEditTextValidationUPP(ControlEditTextValidationUPP upp);
EditUnicodePostUpdateUPP NewEditUnicodePostUpdateUPP(EditUnicodePostUpdateProcPtr proc);
void DisposeEditUnicodePostUpdateUPP(EditUnicodePostUpdateUPP upp);

// Offsets into the Mac Japanese text ('text'), in bytes; an offset inside a two-byte character
// stands for the character's start, and the ends are put in order.
struct ControlEditTextSelectionRec {
    SInt16 selStart;
    SInt16 selEnd;
};

// Data tags of the edit text controls, for kControlEditTextPart or the whole control.
enum : OSType {
    // Mac Japanese bytes, no terminator. Setting the text closes the inline input and puts
    // the caret after the text; a buffer smaller than the text gets as many whole characters
    // as fit, and the size answered is the whole text's.
    kControlEditTextTextTag = 'text',
    // CFStringRef; getting it answers a reference that the caller releases.
    kControlEditTextCFStringTag = 'cfst',
    kControlEditTextSelectionTag = 'sele',
    kControlEditTextKeyFilterTag = 'fltr',
    kControlEditTextValidationProcTag = 'vali',
    kControlEditUnicodeTextPostUpdateProcTag = 'upup',
    // Boolean: one line, which takes no Return or Enter.
    kControlEditTextSingleLineTag = 'sglc',
    // Boolean: the text cannot be changed by the user; it can still be selected and copied.
    kControlEditTextLockedTag = 'lock',
    // Boolean: the input method composes in the field; otherwise it hands over confirmed text.
    kControlEditTextInlineInputTag = 'inln',
    // A password field's text (bytes, or a CFStringRef to release), the same text that 'text'
    // and 'cfst' read and write; fields that are no password fields answer
    // errDataNotSupported. A password field is shown masked and never copies its text out.
    kControlEditTextPasswordTag = 'pass',
    kControlEditTextPasswordCFStringTag = 'pwcf',
};

// The text may be null (empty); the style may be null.
OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                      Boolean isPassword, const ControlFontStyleRec* style,
                                      ControlRef* outControl);
OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                               Boolean isPassword, Boolean useInlineInput,
                               const ControlFontStyleRec* style, ControlRef* outControl);

// The combo box: an edit text (everything above holds for it) with a list of texts that opens
// as a menu below the field when its arrow (kHIComboBoxDisclosurePart, at the field's right
// end) is pressed. A text chosen from the list becomes the field's text, all of it selected,
// and the validation procedure is called. Its field is single-line. Made without a window and hidden, as views are.
#define kHIComboBoxClassID CFSTR("com.apple.HIComboBox")

enum : OSType {
    kControlKindHIComboBox = 'cbbx',
};

enum : ControlPartCode {
    kHIComboBoxEditTextPart = 5,
    kHIComboBoxDisclosurePart = 28,
};

// Of the attributes only the sorting one acts here: the list is kept in the order of
// CFStringCompare, new texts going in where they belong whatever index they are given.
enum : OptionBits {
    kHIComboBoxNoAttributes = 0,
    kHIComboBoxAutoCompletionAttribute = 1 << 0,
    kHIComboBoxAutoDisclosureAttribute = 1 << 1,
    kHIComboBoxAutoSortAttribute = 1 << 2,
    kHIComboBoxAutoSizeListAttribute = 1 << 3,
};

// The list may be null, or an array of strings; text and style may be null.
OSStatus HIComboBoxCreate(const HIRect* boundsRect, CFStringRef text,
                          const ControlFontStyleRec* style, CFArrayRef list, OptionBits attributes,
                          HIViewRef* outComboBox);
// 0 for a view that is no combo box.
ItemCount HIComboBoxGetItemCount(HIViewRef comboBox);
// Indexes count from 0; inserting at the count appends. paramErr for an index outside the list,
// a text that is no string, or a view that is no combo box.
OSStatus HIComboBoxInsertTextItemAtIndex(HIViewRef comboBox, CFIndex index, CFStringRef text);
OSStatus HIComboBoxAppendTextItem(HIViewRef comboBox, CFStringRef text, CFIndex* outIndex);
// The caller releases the copy.
OSStatus HIComboBoxCopyTextItemAtIndex(HIViewRef comboBox, CFIndex index, CFStringRef* outString);
OSStatus HIComboBoxRemoveItemAtIndex(HIViewRef comboBox, CFIndex index);
// Whether the list is open now.
Boolean HIComboBoxIsListVisible(HIViewRef comboBox);
// Opening the list tracks it as a menu until an entry is chosen (as from the arrow) or it is
// dismissed, so the call returns with the list closed again; as the list is open only while it
// is tracked, closing asks nothing more. paramErr for a view that is no combo box.
OSStatus HIComboBoxSetListVisible(HIViewRef comboBox, Boolean visible);

// The search field: a single-line edit text (everything above holds for it) with a search
// glyph at its left end (kControlSearchFieldMenuPart) and, with kHISearchFieldAttributesCancel,
// a cancel button at its right end (kControlSearchFieldCancelPart) while it holds text; the
// descriptive text shows in its place while it is empty. Return or Enter in the field is never
// text: the field sends itself kEventTextAccepted (its direct object the field). A press on
// the cancel button sends kEventSearchFieldCancelClicked, whose standard handling empties the
// field. A press on the glyph pops up the search menu below the field, when it has one, and
// an item chosen there sends its command to the menu; without a menu the field sends
// kEventSearchFieldSearchClicked. Taking the keyboard focus selects all its text. Made without
// a window and hidden, as views are.
#define kHISearchFieldClassID CFSTR("com.apple.HISearchField")

enum : OSType {
    kControlKindHISearchField = 'srfd',
    kEventClassTextField = 'txfd',
    kEventClassSearchField = 'srfd',
};

enum : UInt32 {
    kEventTextAccepted = 1,
    kEventSearchFieldCancelClicked = 1,
    kEventSearchFieldSearchClicked = 2,
};

enum : ControlPartCode {
    kControlSearchFieldCancelPart = 30,
    kControlSearchFieldMenuPart = 31,
};

enum : OptionBits {
    kHISearchFieldNoAttributes = 0,
    kHISearchFieldAttributesCancel = 1 << 0,
    kHISearchFieldAttributesSearchIcon = 1 << 1,
};

// The menu and the descriptive text may be null; the field keeps a reference to each.
OSStatus HISearchFieldCreate(const HIRect* inBounds, OptionBits inAttributes, MenuRef inSearchMenu,
                             CFStringRef inDescriptiveText, HIViewRef* outRef);
// paramErr for a view that is no search field.
OSStatus HISearchFieldSetSearchMenu(HIViewRef inSearchField, MenuRef inSearchMenu);
OSStatus HISearchFieldGetSearchMenu(HIViewRef inSearchField, MenuRef* outSearchMenu);
OSStatus HISearchFieldChangeAttributes(HIViewRef inSearchField, OptionBits inAttributesToSet,
                                       OptionBits inAttributesToClear);
OSStatus HISearchFieldGetAttributes(HIViewRef inSearchField, OptionBits* outAttributes);
OSStatus HISearchFieldSetDescriptiveText(HIViewRef inSearchField, CFStringRef inDescription);
// The caller releases the copy; null when the field has none.
OSStatus HISearchFieldCopyDescriptiveText(HIViewRef inSearchField, CFStringRef* outDescription);

// The pop-up button: one part, kControlMenuPart, over the whole button, and a menu. Its value is
// the index of the chosen item. A press opens the menu with the chosen item over the button,
// tracked by the window server as every menu is; an item chosen there by click or keys becomes
// the value, and the button is hit in kControlMenuPart (so it sends its command).
enum : OSType {
    kControlKindPopupButton = 'popb',
};

enum : ControlPartCode {
    kControlMenuPart = 2,
};

enum : OSType {
    // MenuRef: the button's menu. Setting it retains the menu and releases the one before;
    // getting it answers the menu without a reference for the caller.
    kControlPopupButtonMenuRefTag = 'mhan',
    kControlPopupButtonMenuHandleTag = 'mhan',
    // MenuRef, set only: the menu, whose reference the caller hands over to the button.
    kControlPopupButtonOwnedMenuRefTag = 'omrf',
    // SInt16, got only: the menu's ID.
    kControlPopupButtonMenuIDTag = 'mnid',
    // Boolean: whether the chosen item is checked in the menu while it is open (true at first).
    kControlPopupButtonCheckCurrentTag = 'chck',
};

// A menu ID that names no menu.
enum : SInt16 {
    kControlPopupButtonNoMenuID = -12345,
};

// The menu is the installed one with the ID (GetMenuHandle), none for
// kControlPopupButtonNoMenuID; the value starts at its first item. The title is the label, drawn
// flush right in the title width at the button's left (none for a width of 0); the title's
// justification and style and the variable width are not kept.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                  SInt16 menuID, Boolean variableWidth, SInt16 titleWidth,
                                  SInt16 titleJustification, Style titleStyle,
                                  ControlRef* outControl);

// Radio buttons: one part, kControlRadioButtonPart. An auto-toggling one is switched on when it
// is hit. In a radio group (its superview), hitting a radio button makes it the group's value,
// its index among the group's radio buttons in the order they were added (from 1; 0 for none),
// and the group keeps exactly that one on; setting the group's value does the same.
enum : OSType {
    kControlKindRadioButton = 'rdbt',
    kControlKindRadioGroup = 'rgrp',
};

enum : ControlPartCode {
    kControlRadioButtonPart = 12,
};

enum : SInt32 {
    kControlRadioButtonUncheckedValue = 0,
    kControlRadioButtonCheckedValue = 1,
    kControlRadioButtonMixedValue = 2,
};

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                  SInt32 initialValue, Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioGroupControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl);

// Group boxes frame the views inside them under their title and take no clicks themselves; user
// panes are plain views of their own kind that hold other views.
enum : OSType {
    kControlKindGroupBox = 'grpb',
    kControlKindSecondaryGroupBox = 'sgrp',
    kControlKindUserPane = 'upan',
};

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                               Boolean primary, ControlRef* outControl);
// Every view here holds others, so the features are not kept.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, UInt32 features,
                               ControlRef* outControl);

// The image well: one part, kControlImageWellPart, showing its content: an image, scaled down to
// fit and centred; an icon is held but not drawn.
namespace qvplat {
class Icon;
}  // namespace qvplat
typedef qvplat::Icon* IconRef;
struct CGImage;
typedef CGImage* CGImageRef;

enum : OSType {
    kControlKindImageWell = 'well',
    // ControlButtonContentInfo; an image or icon in it is retained while the well shows it.
    kControlImageWellContentTag = 'cont',
};

enum : ControlPartCode {
    kControlImageWellPart = 26,
};

typedef SInt16 ControlContentType;
enum : ControlContentType {
    kControlContentTextOnly = 0,
    kControlContentIconRef = 132,
    kControlContentCGImageRef = 134,
};

struct ControlButtonContentInfo {
    ControlContentType contentType;
    union {
        SInt16 resID;
        IconRef iconRef;
        CGImageRef imageRef;
    } u;
};

// The content may be null (text only).
OSStatus CreateImageWellControl(WindowRef window, const Rect* boundsRect,
                                const ControlButtonContentInfo* content, ControlRef* outControl);

// Scroll bars and little arrows. A press on an arrow or a page part highlights it and calls the
// action procedure at once and then, held, again after kControlRepeatDelay and every
// kControlRepeatInterval while the mouse stays in the part; the control is hit in the part the
// release is in. A scroll bar's arrows and pages leave the value to the action procedure. Its
// thumb is dragged: the value follows the mouse, and the action procedure is called after each
// move, with live tracking, or the value is set at the release without it. The scroll bar lies
// along its longer side, arrows at both ends, each as long as the bar is thick; the thumb's
// length is the track's share of the view size in the range and the view size, and at least
// as long as the bar is thick. It draws and is hit as the theme's scroll bar (HITheme.h). Little
// arrows step their value by their increment (up adds) at each call of the action, the up
// arrow their top half and the down arrow their bottom one. Given the keyboard focus by a
// program (Tab passes them by), the arrow keys press a scroll bar's arrows and Page Up and Page
// Down its pages, and the up and down keys press the little arrows, once each.
enum : OSType {
    kControlKindScrollBar = 'sbar',
    kControlKindLittleArrows = 'larr',
    // Boolean: the scroll bar has its arrows.
    kControlScrollBarShowsArrowsTag = 'arro',
    // SInt32: the little arrows' step, 1 unless set.
    kControlLittleArrowsIncrementValueTag = 'incr',
};

enum : ControlPartCode {
    kControlUpButtonPart = 20,
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
};

inline constexpr EventTimeout kControlRepeatDelay = 0.3;
inline constexpr EventTimeout kControlRepeatInterval = 0.05;

OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value,
                                SInt32 minimum, SInt32 maximum, SInt32 viewSize,
                                Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl);
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* boundsRect, SInt32 value,
                                   SInt32 minimum, SInt32 maximum, SInt32 increment,
                                   ControlRef* outControl);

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
