// Drag and drop of text: the selection dragged from a press on it, the caret a drag over the
// view shows where its text would go, and the drop, which moves the engine's own selection or
// copies another drag's text in, as one undo step.

#include <string>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Scrap.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

constexpr DragItemRef kTextItem = 1;

// The text of the drag's items, in order, as Mac Japanese; empty when none carries text.
std::string textOf(DragRef drag) {
    std::string text;
    UInt16 items = 0;
    if (CountDragItems(drag, &items) != noErr) return text;
    for (UInt16 index = 1; index <= items; ++index) {
        DragItemRef item = 0;
        Size size = 0;
        if (GetDragItemReferenceNumber(drag, index, &item) != noErr ||
            GetFlavorDataSize(drag, item, kScrapFlavorTypeText, &size) != noErr) {
            continue;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (GetFlavorData(drag, item, kScrapFlavorTypeText, bytes.data(), &size, 0) == noErr) {
            text.append(bytes, 0, static_cast<std::size_t>(size));
        }
    }
    return text;
}

// The offset under the drag's mouse, in the engine's port (current).
SInt32 offsetUnderMouse(TextEngine& engine, DragRef drag) {
    Point mouse{};
    GetDragMouse(drag, &mouse, nullptr);
    GlobalToLocal(&mouse);
    SInt8 edge = kWELeadingEdge;
    return engine.offsetAtPoint(mouse, &edge);
}

void showDropCaret(TextEngine& engine, SInt32 offset) {
    if (offset == engine.dropOffset) return;
    if (engine.dropOffset >= 0) engine.damage.add(engine.dropOffset, engine.dropOffset);
    engine.dropOffset = offset;
    if (offset >= 0) engine.damage.add(offset, offset);
    engine.flush();
}

// The selection [start, end) moved to `to`, outside it: one replacement of the stretch from the
// nearer end to `to`, the moved text selected where it lands.
OSErr moveSelection(TextEngine& engine, SInt32 to) {
    const SInt32 start = engine.selectionStart();
    const SInt32 end = engine.selectionEnd();
    const std::string moved = engine.text.bytes(start, end - start);
    if (to < start) {
        const std::string passed = engine.text.bytes(to, start - to);
        return engine.edit(to, end, moved + passed, weAKDrag,
                           SelectionRange{to, to + (end - start)});
    }
    const std::string passed = engine.text.bytes(end, to - end);
    return engine.edit(start, to, passed + moved, weAKDrag, SelectionRange{to - (end - start), to});
}

OSErr copyIn(TextEngine& engine, SInt32 at, std::string_view bytes) {
    return engine.edit(at, at, bytes, weAKDrag,
                       SelectionRange{at, at + static_cast<SInt32>(bytes.size())});
}

}  // namespace

bool TextEngine::pressIsOnSelection(Point where) {
    if (selectionEmpty() || where.v < dest.top || where.v >= lineTop(lines.count())) return false;
    const SInt32 line = lineAtV(where.v);
    const SInt32 from = std::max(selectionStart(), lines.start(line));
    const SInt32 to = std::min(selectionEnd(), contentEnd(line));
    if (from >= to) return false;
    const SInt32 x = where.h - dest.left;
    return x >= xOf(line, from) && x < xOf(line, to);
}

bool TextEngine::dragSelection(Point where, EventModifiers modifiers) {
    Point global = where;
    LocalToGlobal(&global);
    if (!WaitMouseMoved(global)) return false;
    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr) return true;
    const std::string bytes = text.bytes(selectionStart(), selectionEnd() - selectionStart());
    AddDragItemFlavor(drag, kTextItem, kScrapFlavorTypeText, bytes.data(),
                      static_cast<Size>(bytes.size()), 0);
    const EventRecord press{
        .what = 0, .message = 0, .when = TickCount(), .where = global, .modifiers = modifiers};
    outgoingDrag = drag;
    TrackDrag(drag, &press, nullptr);
    outgoingDrag = nullptr;
    DisposeDrag(drag);
    return true;
}

}  // namespace qvplat

using qvplat::PortFocus;

Boolean WECanAcceptDrag(DragRef drag, WEReference we) {
    if (!we || !we->feature(weFDragAndDrop) || we->readOnly()) return false;
    return !qvplat::textOf(drag).empty();
}

OSErr WETrackDrag(DragTrackingMessage message, DragRef drag, WEReference we) {
    if (!we) return paramErr;
    if (!WECanAcceptDrag(drag, we)) return dragNotAcceptedErr;
    PortFocus focus(*we);
    switch (message) {
        case kDragTrackingEnterHandler:
        case kDragTrackingEnterWindow:
        case kDragTrackingInWindow:
            qvplat::showDropCaret(*we, qvplat::offsetUnderMouse(*we, drag));
            return noErr;
        case kDragTrackingLeaveWindow:
        case kDragTrackingLeaveHandler:
            qvplat::showDropCaret(*we, -1);
            return noErr;
        default:
            return noErr;
    }
}

OSErr WEReceiveDrag(DragRef drag, WEReference we) {
    if (!we) return paramErr;
    if (!WECanAcceptDrag(drag, we)) return dragNotAcceptedErr;
    PortFocus focus(*we);
    qvplat::showDropCaret(*we, -1);
    we->confirmMarkedText();
    we->undo.closeTyping();
    const SInt32 at = we->characterStart(qvplat::offsetUnderMouse(*we, drag));
    SInt16 dropModifiers = 0;
    GetDragModifiers(drag, nullptr, nullptr, &dropModifiers);
    const bool own = drag == we->outgoingDrag;
    if (own && !(dropModifiers & optionKey)) {
        if (at >= we->selectionStart() && at <= we->selectionEnd()) return dragNotAcceptedErr;
        if (OSErr status = qvplat::moveSelection(*we, at); status != noErr) return status;
        SetDragDropAction(drag, kDragActionMove);
    } else {
        const std::string text = qvplat::textOf(drag);
        if (OSErr status = qvplat::copyIn(*we, at, we->wholeCharacters(text)); status != noErr) {
            return status;
        }
        SetDragDropAction(drag, kDragActionCopy);
    }
    we->showSelection();
    we->flush();
    return noErr;
}
