// The keyboard focus of an edit text and the clicks in it. The field has one focus part; Tab
// brings it in with all its text selected and takes it on out. A click takes the focus and puts
// the caret at the character boundary nearest the click (Shift extends the selection to it), as
// the text is laid out in the field's font (EditTextLines); a press on the selected text that
// moves drags it (EditTextDrags). Inline input still under way when the focus goes stays in the
// text as it was composed.

#include <algorithm>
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

HIRect EditText::textBox() const {
    const HIRect bounds = view_->bounds();
    return HIRect{{bounds.origin.x + textInset, bounds.origin.y + 1},
                  {bounds.size.width - textInset - textRightInset, bounds.size.height - 2}};
}

CGFloat EditText::scrolled() const {
    if (!singleLine) return 0;
    const CGFloat room = textBox().size.width;
    const CGFloat caret = shownWidth(selection_.end);
    const CGFloat whole = shownWidth(text_.size());
    scroll_ = std::min(std::max(scroll_, caret + 1 - room), caret);
    scroll_ = std::clamp<CGFloat>(scroll_, 0, std::max<CGFloat>(0, whole + 1 - room));
    return scroll_;
}

CGFloat EditText::xOf(std::size_t units) const {
    return textBox().origin.x + shownWidth(units) - scrolled();
}

std::size_t EditText::boundaryAt(HIPoint where) const {
    return offsetAt(HIPoint{where.x + scrolled(), where.y}, textBox());
}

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
    if (!(modifiers & shiftKey) && dragSelection(field, where)) return noErr;
    std::size_t at = field.boundaryAt(where);
    const TextSpan& span = field.selection();
    if (modifiers & shiftKey) {
        field.select(at < span.start ? TextSpan{at, span.end} : TextSpan{span.start, at});
    } else {
        field.select(TextSpan{at, at});
    }
    return noErr;
}

}  // namespace qvplat
