// Changes of the text: the one replacement every edit goes through, the edits that record
// their undo steps, and WEInsert and WEDelete.

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

OSErr TextEngine::replace(SInt32 start, SInt32 end, std::string_view bytes) {
    const auto length = static_cast<SInt32>(bytes.size());
    if (text.replace(start, end - start, bytes) != noErr) return memFullErr;
    damage.moveForEdit(start, end, length);
    selection.anchor = movedByEdit(selection.anchor, start, end, length);
    selection.active = movedByEdit(selection.active, start, end, length);
    // The input path edits the marked text itself; an edit before it moves it along.
    if (marked.active && end <= marked.start) marked.start += length - (end - start);
    relayout(start, end, start + length);
    return noErr;
}

OSErr TextEngine::edit(SInt32 start, SInt32 end, std::string_view bytes, WEActionKind kind) {
    const auto caret = start + static_cast<SInt32>(bytes.size());
    return edit(start, end, bytes, kind, SelectionRange{caret, caret});
}

OSErr TextEngine::edit(SInt32 start, SInt32 end, std::string_view bytes, WEActionKind kind,
                       SelectionRange after) {
    if (readOnly()) return weReadOnlyErr;
    const SelectionRange before = selection;
    std::string removed = text.bytes(start, end - start);
    if (OSErr status = replace(start, end, bytes); status != noErr) return status;
    select(after.anchor, after.active);
    undo.record(UndoStep{.kind = kind,
                         .start = start,
                         .removed = std::move(removed),
                         .inserted = std::string(bytes),
                         .before = before,
                         .after = selection});
    goalX = -1;
    showSelection();
    flush();
    return noErr;
}

OSErr TextEngine::type(std::string_view bytes) {
    if (readOnly()) return weReadOnlyErr;
    const SelectionRange before = selection;
    const SInt32 start = selectionStart();
    const SInt32 end = selectionEnd();
    const std::string removed = text.bytes(start, end - start);
    if (OSErr status = replace(start, end, bytes); status != noErr) return status;
    const auto caret = start + static_cast<SInt32>(bytes.size());
    select(caret, caret);
    undo.recordTyping(start, removed, bytes, before, selection);
    goalX = -1;
    showSelection();
    flush();
    return noErr;
}

OSErr TextEngine::deleteByKey(SInt32 start, SInt32 end) {
    if (readOnly()) return weReadOnlyErr;
    if (start >= end) return noErr;
    const SelectionRange before = selection;
    const bool wholeSelection = !selectionEmpty();
    const std::string removed = text.bytes(start, end - start);
    if (OSErr status = replace(start, end, {}); status != noErr) return status;
    select(start, start);
    if (wholeSelection) {
        undo.recordTyping(start, removed, {}, before, selection);
    } else {
        undo.recordDeletion(start, removed, before);
    }
    goalX = -1;
    showSelection();
    flush();
    return noErr;
}

}  // namespace qvplat

using qvplat::PortFocus;

OSErr WEInsert(const void* textPtr, long textLength, StScrpHandle hStyles, WESoupHandle hSoup,
               WEReference we) {
    if (!we || hStyles || hSoup || textLength < 0 || (!textPtr && textLength > 0)) return paramErr;
    if (we->readOnly()) return weReadOnlyErr;
    PortFocus focus(*we);
    we->confirmMarkedText();
    const std::string_view bytes(static_cast<const char*>(textPtr),
                                 static_cast<std::size_t>(textLength));
    return we->edit(we->selectionStart(), we->selectionEnd(), we->wholeCharacters(bytes),
                    weAKUnspecified);
}

OSErr WEDelete(WEReference we) {
    if (!we) return paramErr;
    if (we->readOnly()) return weReadOnlyErr;
    PortFocus focus(*we);
    we->confirmMarkedText();
    if (we->selectionEmpty()) return noErr;
    return we->edit(we->selectionStart(), we->selectionEnd(), {}, weAKClear);
}
