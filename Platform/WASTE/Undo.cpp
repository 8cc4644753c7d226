#include "Platform/WASTE/Undo.h"

#include <algorithm>

namespace qvplat {

void UndoStack::setDepth(std::size_t depth) {
    depth_ = depth;
    if (depth == 0) clear();
    trim();
}

void UndoStack::record(UndoStep step) {
    typingOpen_ = false;
    if (depth_ == 0) return;
    undo_.push_back(std::move(step));
    redo_.clear();
    trim();
}

void UndoStack::recordTyping(SInt32 at, std::string_view removed, std::string_view inserted,
                             SelectionRange before, SelectionRange after) {
    if (typingOpen_ && !undo_.empty() && removed.empty()) {
        UndoStep& last = undo_.back();
        if (last.start + static_cast<SInt32>(last.inserted.size()) == at) {
            last.inserted += inserted;
            last.after = after;
            redo_.clear();
            return;
        }
    }
    record(UndoStep{.kind = weAKTyping,
                    .start = at,
                    .removed = std::string(removed),
                    .inserted = std::string(inserted),
                    .before = before,
                    .after = after});
    typingOpen_ = depth_ > 0;
}

void UndoStack::recordDeletion(SInt32 start, std::string_view removed, SelectionRange before) {
    const auto count = static_cast<SInt32>(removed.size());
    const SelectionRange after{start, start};
    if (typingOpen_ && !undo_.empty()) {
        UndoStep& last = undo_.back();
        const SInt32 typedEnd = last.start + static_cast<SInt32>(last.inserted.size());
        if (start + count == typedEnd) {
            // Backspace: first what was typed goes, then the text before the step.
            const auto fromTyped = std::min(removed.size(), last.inserted.size());
            last.inserted.resize(last.inserted.size() - fromTyped);
            if (removed.size() > fromTyped) {
                last.removed.insert(0, removed.substr(0, removed.size() - fromTyped));
                last.start = start;
            }
            last.after = after;
            redo_.clear();
            return;
        }
        if (start == typedEnd) {
            last.removed += removed;
            last.after = after;
            redo_.clear();
            return;
        }
    }
    recordTyping(start, removed, {}, before, after);
}

void UndoStack::clear() {
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
}

const UndoStep* UndoStack::at(SInt32 level) const {
    if (level >= 1 && static_cast<std::size_t>(level) <= undo_.size()) {
        return &undo_[undo_.size() - static_cast<std::size_t>(level)];
    }
    if (level <= -1 && static_cast<std::size_t>(-level) <= redo_.size()) {
        return &redo_[redo_.size() - static_cast<std::size_t>(-level)];
    }
    return nullptr;
}

const UndoStep* UndoStack::takeUndo() {
    typingOpen_ = false;
    if (undo_.empty()) return nullptr;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return &redo_.back();
}

const UndoStep* UndoStack::takeRedo() {
    typingOpen_ = false;
    if (redo_.empty()) return nullptr;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return &undo_.back();
}

void UndoStack::trim() {
    while (undo_.size() > depth_) undo_.pop_front();
}

}  // namespace qvplat
