// The search field: a subclass of the edit text whose own level answers the hit test (the glyph
// at the left end, the cancel button at the right end while there is text to cancel), the
// presses on those parts (the cancel button's taken on a release over it), Return and Enter,
// which accept the text instead of going into it, and the focus, which selects the whole text.
// Everything else is the edit text's.

#include "Platform/HIToolbox/SearchField.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuCommands.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/TextInputText.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr UniChar kEnterChar = 0x03;
constexpr UniChar kReturnChar = 0x0D;

// The glyph and the cancel button take this much of the field's width at either end, and the
// menu's arrow beside the glyph a little more.
constexpr CGFloat kButtonWidth = 20;
constexpr CGFloat kMenuArrowWidth = 4;

bool within(const HIRect& rect, HIPoint point) {
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width;
}

OSStatus sendToField(View& view, UInt32 eventClass, UInt32 kind) {
    Owned<EventRef> event(Event::create(eventClass, kind, GetCurrentEventTime(), 0));
    HIViewRef field = &view;
    event.get()->parameters().set(kEventParamDirectObject, typeControlRef, sizeof field, &field);
    return SendEventToEventTarget(event.get(), GetControlEventTarget(&view));
}

// The search menu below the field, from its left end; its chosen item sends its command.
void popUpMenu(SearchField& field) {
    Rect opener{};
    MenuRef menu = field.menu.get();
    if (!PopUpMenuTracking::screenBounds(*field.view, opener)) return;
    CalcMenuSize(menu);
    const Rect bounds{opener.bottom, opener.left,
                      static_cast<SInt16>(opener.bottom + GetMenuHeight(menu)),
                      static_cast<SInt16>(opener.left + GetMenuWidth(menu))};
    Owned<MenuRef> keep = field.menu;
    if (const MenuItemIndex chosen = PopUpMenuTracking::track(menu, opener, bounds, 0)) {
        chooseMenuItem(menu, chosen);
    }
}

// Follows a press on the cancel button, which looks pressed while the mouse is over it; whether
// the release came there.
bool trackCancel(SearchField& field) {
    View& view = *field.view;
    const auto over = [&](HIPoint where) {
        const HIRect cancel = field.cancelFrame();
        return within(cancel, where) && where.y >= cancel.origin.y &&
               where.y < cancel.origin.y + cancel.size.height;
    };
    view.setHilite(kControlSearchFieldCancelPart);
    for (;;) {
        HIPoint where{};
        MouseTrackingResult result = kMouseTrackingUserCancelled;
        HIViewTrackMouseLocation(&view, 0, kEventDurationForever, 0, nullptr, &where, nullptr,
                                 nullptr, &result);
        if (result == kMouseTrackingUserCancelled) break;
        if (result == kMouseTrackingMouseUp) {
            view.setHilite(kControlNoPart);
            return over(where);
        }
        view.setHilite(over(where) ? ControlPartCode{kControlSearchFieldCancelPart}
                                   : ControlPartCode{kControlNoPart});
    }
    view.setHilite(kControlNoPart);
    return false;
}

OSStatus answerClick(SearchField& field, Event& click) {
    HIPoint where = mousePoint(click);
    ControlPartCode part = kControlNoPart;
    HIViewGetPartHit(field.view, &where, &part);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(field.view);  // a handler may dispose
    switch (part) {
        case kControlSearchFieldCancelPart:
            if (trackCancel(field)) {
                sendToField(*field.view, kEventClassSearchField, kEventSearchFieldCancelClicked);
            }
            return noErr;
        case kControlSearchFieldMenuPart:
            if (field.menu) {
                popUpMenu(field);
            } else {
                sendToField(*field.view, kEventClassSearchField, kEventSearchFieldSearchClicked);
            }
            return noErr;
        default:
            return eventNotHandledErr;
    }
}

// Return and Enter accept the text; other keys are the edit text's.
OSStatus answerKey(SearchField& field, Event& event) {
    const std::u16string text = sentText(event);
    if (text.size() != 1 || (text[0] != kReturnChar && text[0] != kEnterChar)) {
        return eventNotHandledErr;
    }
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(field.view);
    sendToField(*field.view, kEventClassTextField, kEventTextAccepted);
    return noErr;
}

OSStatus answerFocus(SearchField& field, Event& event) {
    ControlPartCode part = kControlFocusNoPart;
    event.parameters().get(kEventParamControlPart, typeControlPartCode, nullptr, sizeof part,
                           nullptr, &part);
    EditText* text = EditText::of(field.view);
    if (part == kControlEditTextPart && text && !text->focused) {
        text->select(TextSpan{0, text->text().size()});
    }
    return eventNotHandledErr;
}

}  // namespace

SearchField* SearchField::of(HIViewRef view) {
    return static_cast<SearchField*>(HIObjectDynamicCast(view, searchFieldClassID()));
}

ControlPartCode SearchField::partAt(HIPoint inView) const {
    if (within(glyphFrame(), inView)) return kControlSearchFieldMenuPart;
    if (showsCancel() && within(cancelFrame(), inView)) return kControlSearchFieldCancelPart;
    return kControlEditTextPart;
}

bool SearchField::showsCancel() const {
    const EditText* text = EditText::of(view);
    return (attributes & kHISearchFieldAttributesCancel) && text && !text->text().empty();
}

HIRect SearchField::glyphFrame() const {
    const HIRect bounds = view->bounds();
    return CGRectMake(bounds.origin.x, bounds.origin.y, glyphWidth(), bounds.size.height);
}

HIRect SearchField::cancelFrame() const {
    const HIRect bounds = view->bounds();
    return CGRectMake(bounds.origin.x + bounds.size.width - kButtonWidth, bounds.origin.y,
                      kButtonWidth, bounds.size.height);
}

CGFloat SearchField::glyphWidth() const { return kButtonWidth + (menu ? kMenuArrowWidth : 0); }

OSStatus SearchField::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlClick)) return answerClick(*this, event);
    if (event.is(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent)) {
        return answerKey(*this, event);
    }
    if (event.is(kEventClassControl, kEventControlSetFocusPart)) return answerFocus(*this, event);
    if (event.is(kEventClassControl, kEventControlDraw)) {
        if (CGContextRef context = drawingContext(event)) drawSearchField(*this, context);
        return noErr;
    }
    if (event.is(kEventClassSearchField, kEventSearchFieldCancelClicked)) {
        if (EditText* text = EditText::of(view)) {
            text->setText(u"");
            text->validate();
        }
        return noErr;
    }
    return eventNotHandledErr;
}

CFStringRef searchFieldClassID() {
    static CFStringRef id =
        registerRecordClass<SearchField>(kHISearchFieldClassID,
                                         {{kEventClassControl, kEventControlClick},
                                          {kEventClassControl, kEventControlDraw},
                                          {kEventClassControl, kEventControlSetFocusPart},
                                          {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                          {kEventClassSearchField, kEventSearchFieldCancelClicked}},
                                         EditText::classID());
    return id;
}

}  // namespace qvplat

using qvplat::Owned;
using qvplat::SearchField;

namespace {

// The text starts after the glyph, with the menu's arrow when there is a menu.
OSStatus setMenu(SearchField& field, MenuRef menu) {
    if (menu && !qvplat::Menu::live(menu)) return paramErr;
    field.menu = Owned<MenuRef>::retained(menu);
    qvplat::EditText& text = *qvplat::EditText::of(field.view);
    text.textInset = field.glyphWidth();
    text.textRightInset = qvplat::kButtonWidth;
    field.view->setNeedsDisplay(field.view->bounds());
    return noErr;
}

OSStatus setDescriptiveText(SearchField& field, CFStringRef text) {
    if (text && CFGetTypeID(text) != CFStringGetTypeID()) return paramErr;
    field.descriptiveText =
        text ? Owned<CFStringRef>(CFStringCreateCopy(nullptr, text)) : Owned<CFStringRef>();
    field.view->setNeedsDisplay(field.view->bounds());
    return noErr;
}

}  // namespace

OSStatus HISearchFieldCreate(const HIRect* inBounds, OptionBits inAttributes, MenuRef inSearchMenu,
                             CFStringRef inDescriptiveText, HIViewRef* outRef) {
    if (!inBounds || !outRef) return paramErr;
    HIViewRef view = qvplat::createStandardControl(
        ControlKind{kControlKindSignatureApple, kControlKindHISearchField});
    if (!view) return memFullErr;
    SearchField& field = *SearchField::of(view);
    OSStatus status = setMenu(field, inSearchMenu);
    if (status == noErr) status = setDescriptiveText(field, inDescriptiveText);
    if (status != noErr) {
        CFRelease(view);
        return status;
    }
    HIViewSetFrame(view, inBounds);
    field.attributes = inAttributes;
    qvplat::EditText::of(view)->singleLine = true;
    *outRef = view;
    return noErr;
}

OSStatus HISearchFieldSetSearchMenu(HIViewRef inSearchField, MenuRef inSearchMenu) {
    SearchField* field = SearchField::of(inSearchField);
    return field ? setMenu(*field, inSearchMenu) : paramErr;
}

OSStatus HISearchFieldGetSearchMenu(HIViewRef inSearchField, MenuRef* outSearchMenu) {
    SearchField* field = SearchField::of(inSearchField);
    if (!field || !outSearchMenu) return paramErr;
    *outSearchMenu = field->menu.get();
    return noErr;
}

OSStatus HISearchFieldChangeAttributes(HIViewRef inSearchField, OptionBits inAttributesToSet,
                                       OptionBits inAttributesToClear) {
    SearchField* field = SearchField::of(inSearchField);
    if (!field) return paramErr;
    field->attributes = (field->attributes | inAttributesToSet) & ~inAttributesToClear;
    field->view->setNeedsDisplay(field->view->bounds());
    return noErr;
}

OSStatus HISearchFieldGetAttributes(HIViewRef inSearchField, OptionBits* outAttributes) {
    SearchField* field = SearchField::of(inSearchField);
    if (!field || !outAttributes) return paramErr;
    *outAttributes = field->attributes;
    return noErr;
}

OSStatus HISearchFieldSetDescriptiveText(HIViewRef inSearchField, CFStringRef inDescription) {
    SearchField* field = SearchField::of(inSearchField);
    return field ? setDescriptiveText(*field, inDescription) : paramErr;
}

OSStatus HISearchFieldCopyDescriptiveText(HIViewRef inSearchField, CFStringRef* outDescription) {
    SearchField* field = SearchField::of(inSearchField);
    if (!field || !outDescription) return paramErr;
    *outDescription = field->descriptiveText
                          ? static_cast<CFStringRef>(CFRetain(field->descriptiveText.get()))
                          : nullptr;
    return noErr;
}
