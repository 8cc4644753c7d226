// The combo box: a subclass of the edit text whose own level answers the hit test (the arrow at
// the right end, square as the field is high, at most kArrowWidth wide) and the presses on its
// arrow, which open the list as a pop-up menu below the field, and its drawing: the theme's combo
// box with the edit text's text in its field, its arrow pressed while the list is open.
// Everything else is the edit text's.

#include <algorithm>
#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr CGFloat kArrowWidth = 20;

struct ComboBox {
    explicit ComboBox(View& box) : view(&box) {}
    ControlPartCode partAt(HIPoint inView) const;
    OSStatus handle(Event& event);

    View* view;
    std::vector<Owned<CFStringRef>> items;
    OptionBits attributes = kHIComboBoxNoAttributes;
    bool listVisible = false;
};

ComboBox* comboOf(HIViewRef view) {
    return static_cast<ComboBox*>(HIObjectDynamicCast(view, comboBoxClassID()));
}

ControlPartCode ComboBox::partAt(HIPoint inView) const {
    const HIRect bounds = view->bounds();
    const CGFloat arrow = std::min(bounds.size.height, kArrowWidth);
    return inView.x >= bounds.origin.x + bounds.size.width - arrow ? kHIComboBoxDisclosurePart
                                                                   : kHIComboBoxEditTextPart;
}

// The list as a menu of plain texts, at least as wide as the field, below it.
void openList(ComboBox& box) {
    Rect field{};
    if (box.items.empty() || !PopUpMenuTracking::screenBounds(*box.view, field)) return;
    MenuRef list = nullptr;
    CreateNewMenu(0, 0, &list);
    Owned<MenuRef> menu(list);
    for (const Owned<CFStringRef>& item : box.items) {
        AppendMenuItemTextWithCFString(list, item.get(), 0, 0, nullptr);
    }
    CalcMenuSize(list);
    const Rect bounds{field.bottom, field.left,
                      static_cast<SInt16>(field.bottom + GetMenuHeight(list)),
                      static_cast<SInt16>(field.left + std::max<int>(GetMenuWidth(list),
                                                                     field.right - field.left))};
    box.listVisible = true;
    box.view->setNeedsDisplay(box.view->bounds());
    const MenuItemIndex chosen = PopUpMenuTracking::track(list, field, bounds, 0);
    box.listVisible = false;
    box.view->setNeedsDisplay(box.view->bounds());
    EditText* text = EditText::of(box.view);
    if (!chosen || !text) return;
    text->setText(String::view(box.items[chosen - 1].get()));
    text->select(TextSpan{0, text->text().size()});
    text->validate();
}

// A press on the arrow takes the keyboard focus and opens the list; other presses are the
// edit text's.
OSStatus answerClick(ComboBox& box, Event& click) {
    HIPoint where = mousePoint(click);
    ControlPartCode part = kControlNoPart;
    HIViewGetPartHit(box.view, &where, &part);
    if (part != kHIComboBoxDisclosurePart) return eventNotHandledErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(box.view);  // a procedure may dispose
    if (EditText* text = EditText::of(box.view); text && !text->focused) {
        SetKeyboardFocus(box.view->window(), box.view, kHIComboBoxEditTextPart);
    }
    openList(box);
    return noErr;
}

OSStatus draw(const ComboBox& box, const Event& event) {
    CGContextRef context = drawingContext(event);
    EditText* field = EditText::of(box.view);
    if (!context || !field) return eventNotHandledErr;
    ThemeDrawState state = themeDrawState(*box.view, kControlNoPart);
    const ThemeDrawState textState = state;
    if (box.listVisible && state == kThemeStateActive) state = kThemeStatePressed;
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemeComboBox,
                               .value = kThemeButtonOff,
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    if (field->focused && textState == kThemeStateActive) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = box.view->bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    drawFieldText(*field, context, label, textState);
    return noErr;
}

OSStatus ComboBox::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*this, event);
    return answerClick(*this, event);
}

bool isString(CFStringRef text) { return text && objectCast<String>(text); }

// Where a new text goes: at the index asked for, or in its sorted place.
std::size_t placeFor(const ComboBox& box, std::size_t index, CFStringRef text) {
    if (!(box.attributes & kHIComboBoxAutoSortAttribute)) return index;
    auto at =
        std::upper_bound(box.items.begin(), box.items.end(), text,
                         [](CFStringRef value, const Owned<CFStringRef>& item) {
                             return CFStringCompare(value, item.get(), 0) == kCFCompareLessThan;
                         });
    return static_cast<std::size_t>(at - box.items.begin());
}

OSStatus insertItem(ComboBox& box, CFIndex index, CFStringRef text, CFIndex* outIndex) {
    if (!isString(text) || index < 0 || static_cast<std::size_t>(index) > box.items.size()) {
        return paramErr;
    }
    const std::size_t at = placeFor(box, static_cast<std::size_t>(index), text);
    box.items.insert(box.items.begin() + static_cast<std::ptrdiff_t>(at),
                     Owned<CFStringRef>(CFStringCreateCopy(nullptr, text)));
    if (outIndex) *outIndex = static_cast<CFIndex>(at);
    return noErr;
}

bool inList(const ComboBox& box, CFIndex index) {
    return index >= 0 && static_cast<std::size_t>(index) < box.items.size();
}

}  // namespace

CFStringRef comboBoxClassID() {
    static CFStringRef id = registerRecordClass<ComboBox>(
        kHIComboBoxClassID,
        {{kEventClassControl, kEventControlClick}, {kEventClassControl, kEventControlDraw}},
        EditText::classID());
    return id;
}

}  // namespace qvplat

using qvplat::ComboBox;
using qvplat::comboOf;

OSStatus HIComboBoxCreate(const HIRect* boundsRect, CFStringRef text,
                          const ControlFontStyleRec* style, CFArrayRef list, OptionBits attributes,
                          HIViewRef* outComboBox) {
    if (!boundsRect || !outComboBox || (text && !qvplat::isString(text))) return paramErr;
    const CFIndex count = list ? CFArrayGetCount(list) : 0;
    for (CFIndex i = 0; i < count; ++i) {
        if (!qvplat::isString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(list, i)))) {
            return paramErr;
        }
    }
    HIViewRef view = qvplat::createStandardControl(
        ControlKind{kControlKindSignatureApple, kControlKindHIComboBox});
    if (!view) return memFullErr;
    HIViewSetFrame(view, boundsRect);
    ComboBox& box = *comboOf(view);
    box.attributes = attributes;
    qvplat::EditText::of(view)->singleLine = true;
    for (CFIndex i = 0; i < count; ++i) {
        qvplat::insertItem(box, static_cast<CFIndex>(box.items.size()),
                           static_cast<CFStringRef>(CFArrayGetValueAtIndex(list, i)), nullptr);
    }
    if (text)
        SetControlData(view, kHIComboBoxEditTextPart, kControlEditTextCFStringTag, sizeof text,
                       &text);
    if (style) SetControlFontStyle(view, style);
    *outComboBox = view;
    return noErr;
}

ItemCount HIComboBoxGetItemCount(HIViewRef comboBox) {
    ComboBox* box = comboOf(comboBox);
    return box ? box->items.size() : 0;
}

OSStatus HIComboBoxInsertTextItemAtIndex(HIViewRef comboBox, CFIndex index, CFStringRef text) {
    ComboBox* box = comboOf(comboBox);
    return box ? qvplat::insertItem(*box, index, text, nullptr) : paramErr;
}

OSStatus HIComboBoxAppendTextItem(HIViewRef comboBox, CFStringRef text, CFIndex* outIndex) {
    ComboBox* box = comboOf(comboBox);
    if (!box) return paramErr;
    return qvplat::insertItem(*box, static_cast<CFIndex>(box->items.size()), text, outIndex);
}

OSStatus HIComboBoxCopyTextItemAtIndex(HIViewRef comboBox, CFIndex index, CFStringRef* outString) {
    ComboBox* box = comboOf(comboBox);
    if (!box || !outString || !qvplat::inList(*box, index)) return paramErr;
    *outString = CFStringCreateCopy(nullptr, box->items[static_cast<std::size_t>(index)].get());
    return noErr;
}

OSStatus HIComboBoxRemoveItemAtIndex(HIViewRef comboBox, CFIndex index) {
    ComboBox* box = comboOf(comboBox);
    if (!box || !qvplat::inList(*box, index)) return paramErr;
    box->items.erase(box->items.begin() + index);
    return noErr;
}

Boolean HIComboBoxIsListVisible(HIViewRef comboBox) {
    ComboBox* box = comboOf(comboBox);
    return box && box->listVisible;
}

OSStatus HIComboBoxSetListVisible(HIViewRef comboBox, Boolean visible) {
    ComboBox* box = comboOf(comboBox);
    if (!box) return paramErr;
    if (visible && !box->listVisible) qvplat::openList(*box);
    return noErr;
}
