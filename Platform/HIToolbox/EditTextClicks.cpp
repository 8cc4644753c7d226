// The keyboard focus of an edit text and the clicks in it. The field has one focus part; Tab
// brings it in with all its text selected and takes it on out. A click takes the focus and puts
// the caret at the character boundary nearest the click (Shift extends the selection to it), as
// the text is laid out in the field's font (EditTextLines). Inline input still under way when the
// focus goes stays in the text as it was composed.

#include <cmath>
#include <string>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr char16_t kBullet = u'\u2022';

}  // namespace

std::u16string EditText::shownText() const {
    return password ? std::u16string(text_.size(), kBullet) : text_;
}

ThemeFontID EditText::font() const {
    ControlFontStyleRec style{};
    if (GetControlData(view_, kControlEntireControl, kControlFontStyleTag, sizeof style, &style,
                       nullptr) == noErr &&
        (style.flags & kControlUseFontMask) && style.font == kControlFontSmallSystemFont) {
        return kThemeSmallSystemFont;
    }
    return kThemeSystemFont;
}

OSStatus answerEditTextFocus(EditText& field, Event& event) {
    if (!event.is(kEventClassControl, kEventControlSetFocusPart)) return eventNotHandledErr;
    ControlPartCode part = kControlFocusNoPart;
    event.parameters().get(kEventParamControlPart, typeControlPartCode, nullptr, sizeof part,
                           nullptr, &part);
    const bool stepping = part == kControlFocusNextPart || part == kControlFocusPrevPart;
    if (part == kControlFocusNoPart || (stepping && field.focused)) {
        field.focused = false;
        if (field.composing()) {
            field.closeInputArea();
            field.validate();
        }
        field.view().setNeedsDisplay(field.view().bounds());
        answerPart(event, kControlFocusNoPart);
        return noErr;
    }
    if (stepping) field.select(TextSpan{0, field.text().size()});
    field.focused = true;
    field.view().setNeedsDisplay(field.view().bounds());
    answerPart(event, kControlEditTextPart);
    return noErr;
}

OSStatus answerEditTextClick(EditText& field, Event& event) {
    if (!event.is(kEventClassControl, kEventControlClick)) return eventNotHandledErr;
    View& view = field.view();
    if (!view.isEnabled() || !view.isActive()) return eventNotHandledErr;
    if (!field.focused && SetKeyboardFocus(view.window(), &view, kControlEditTextPart) != noErr) {
        return noErr;
    }
    HIPoint where{};
    event.parameters().get(kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where, nullptr,
                           &where);
    UInt32 modifiers = 0;
    event.parameters().get(kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr,
                           &modifiers);
    if (field.composing()) field.closeInputArea();
    std::size_t at = field.offsetAt(where, textBoxOf(view.bounds()));
    const TextSpan& span = field.selection();
    if (modifiers & shiftKey) {
        field.select(at < span.start ? TextSpan{at, span.end} : TextSpan{span.start, at});
    } else {
        field.select(TextSpan{at, at});
    }
    return noErr;
}

}  // namespace qvplat
