// The selection: its two ends, what changing it redraws, and WESetSelection, WEGetSelection
// and WESelView.

#include <algorithm>

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

void TextEngine::select(SInt32 anchor, SInt32 activeEnd) {
    anchor = characterStart(std::clamp(anchor, 0, text.length()));
    activeEnd = characterStart(std::clamp(activeEnd, 0, text.length()));
    const SInt32 oldStart = selectionStart();
    const SInt32 oldEnd = selectionEnd();
    selection = SelectionRange{anchor, activeEnd};
    // Only the lines between the old and new ends change their look.
    damage.add(std::min(oldStart, selectionStart()), std::max(oldStart, selectionStart()));
    damage.add(std::min(oldEnd, selectionEnd()), std::max(oldEnd, selectionEnd()));
    restartCaret();
}

}  // namespace qvplat

using qvplat::PortFocus;

void WESetSelection(long selStart, long selEnd, WEReference we) {
    if (!we) return;
    PortFocus focus(*we);
    we->confirmMarkedText();
    we->undo.closeTyping();
    we->goalX = -1;
    const long length = we->text.length();
    we->select(static_cast<SInt32>(std::clamp(selStart, 0L, length)),
               static_cast<SInt32>(std::clamp(selEnd, 0L, length)));
    we->showSelection();
    we->flush();
}

void WEGetSelection(long* selStart, long* selEnd, WEReference we) {
    if (!we) return;
    if (selStart) *selStart = we->selectionStart();
    if (selEnd) *selEnd = we->selectionEnd();
}

void WESelView(WEReference we) {
    if (!we) return;
    PortFocus focus(*we);
    we->showSelection();
    we->flush();
}
