// Drags from and drops on an edit text. A press on the selected text of a field that is not a
// password field, moved before the release, drags the selection as 'utxt' (its 'TEXT' made on
// request); the field keeps it. A field that can be changed likes a drag that carries text,
// other than its own; the text of the drop goes in at the character boundary nearest the mouse,
// selected, and the validation procedure is called after it, as after a paste. No caret
// follows the mouse while the drag is over the field.

#include <optional>
#include <string>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/DragRecord.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

// The text of the drag's items, in order; none when no item carries text.
std::optional<std::u16string> textOf(DragRef ref) {
    Drag* drag = Drag::live(ref);
    if (!drag) return std::nullopt;
    std::optional<std::u16string> text;
    for (DragItem& item : drag->items) {
        const ScrapFlavor* flavor = item.flavors.find(kScrapFlavorTypeUnicode);
        if (!flavor) continue;
        if (!text) text.emplace();
        text->append(reinterpret_cast<const char16_t*>(flavor->bytes.data()),
                     flavor->bytes.size() / sizeof(char16_t));
    }
    return text;
}

OSStatus receive(EditText& field, DragRef ref) {
    std::optional<std::u16string> text = textOf(ref);
    Drag* drag = Drag::live(ref);
    if (!text || !drag || !field.editable()) return dragNotAcceptedErr;
    if (field.composing()) field.closeInputArea();
    const std::size_t at = field.boundaryAt(dragMouseIn(field.view(), *drag));
    const std::size_t taken = field.replace(TextSpan{at, at}, *text);
    field.select(TextSpan{at, at + taken});
    SetDragDropAction(ref, kDragActionCopy);
    field.validate();
    return noErr;
}

// The point of the field's view on the screen.
Point onScreen(const EditText& field, HIPoint where) {
    const Window* window = Window::cast(field.view().window());
    if (!window) return Point{};
    const Rect structure = window->structureBounds();
    const HIPoint inRoot = field.view().toRoot(where);
    return Point{.v = static_cast<short>(structure.top + inRoot.y),
                 .h = static_cast<short>(structure.left + inRoot.x)};
}

}  // namespace

bool dragSelection(EditText& field, HIPoint where) {
    const TextSpan span = field.selection();
    if (span.empty() || field.password) return false;
    if (where.x < field.xOf(span.start) || where.x >= field.xOf(span.end)) return false;
    const Point press = onScreen(field, where);
    if (!WaitMouseMoved(press)) return false;
    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr) return true;
    const std::u16string_view selected =
        std::u16string_view(field.text()).substr(span.start, span.length());
    AddDragItemFlavor(drag, 1, kScrapFlavorTypeUnicode, selected.data(),
                      static_cast<Size>(selected.size() * sizeof(char16_t)), 0);
    const EventRecord record{.what = 0,
                             .message = 0,
                             .when = TickCount(),
                             .where = press,
                             .modifiers = static_cast<EventModifiers>(GetCurrentKeyModifiers())};
    // A receiver's handlers may dispose of the field while the drag is tracked.
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&field.view());
    field.sending = drag;
    TrackDrag(drag, &record, nullptr);
    field.sending = nullptr;
    DisposeDrag(drag);
    return true;
}

OSStatus answerEditTextDrag(EditText& field, Event& event) {
    if (event.eventClass() != kEventClassControl) return eventNotHandledErr;
    DragRef drag = nullptr;
    event.parameters().get(kEventParamDragRef, typeDragRef, nullptr, sizeof drag, nullptr, &drag);
    switch (event.kind()) {
        case kEventControlDragEnter: {
            if (!field.editable() || drag == field.sending || !textOf(drag)) {
                return eventNotHandledErr;
            }
            answerWouldAcceptDrop(event);
            return noErr;
        }
        case kEventControlDragWithin:
        case kEventControlDragLeave:
            return noErr;
        case kEventControlDragReceive: {
            // The validation procedure may dispose of the field.
            Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&field.view());
            return receive(field, drag);
        }
        default:
            return eventNotHandledErr;
    }
}

}  // namespace qvplat
