#pragma once
// Undo and redo: each step is one replacement of the text with the selections around it, so
// that undoing puts back both the text and the selection. Typing and deleting by keys that
// continue where the last step left off grow that step instead of starting another, until
// anything else happens. Private to Platform/.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "Platform/WASTE/WASTE.h"

namespace qvplat {

struct SelectionRange {
    SInt32 anchor = 0;
    SInt32 active = 0;
};

struct UndoStep {
    WEActionKind kind = weAKUnspecified;
    // The text [start, start + removed.size()) was replaced by `inserted`.
    SInt32 start = 0;
    std::string removed;
    std::string inserted;
    SelectionRange before;
    SelectionRange after;
};

class UndoStack {
public:
    // How many steps are kept (1 without multiple undo); 0 keeps none.
    void setDepth(std::size_t depth);

    void record(UndoStep step);
    // Typing: the bytes inserted at `at`, continuing the last typing step when it ended there.
    void recordTyping(SInt32 at, std::string_view removed, std::string_view inserted,
                      SelectionRange before, SelectionRange after);
    // A key deleted [start, end) that held `removed`, the caret ending at start.
    void recordDeletion(SInt32 start, std::string_view removed, SelectionRange before);
    // Whatever comes next starts a step of its own.
    void closeTyping() { typingOpen_ = false; }
    void clear();

    // The steps the next undo (level 1, 2, ...) or redo (-1, -2, ...) would take; null where
    // there is none.
    const UndoStep* at(SInt32 level) const;
    // Moves the step between the stacks and answers it; null when there is none.
    const UndoStep* takeUndo();
    const UndoStep* takeRedo();

private:
    void trim();

    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
    std::size_t depth_ = 0;
    bool typingOpen_ = false;
};

}  // namespace qvplat
