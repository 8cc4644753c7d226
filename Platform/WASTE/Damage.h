#pragma once
// What the engine must redraw before a call returns: stretches of the text whose lines
// changed look (an edit, a selection, the caret), or the whole view. Stretches are kept as
// offsets, which edits later in the same call move along, and drawn once at the end, only
// where the view shows them. Private to Platform/.

#include <utility>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// Where an offset lies after [start, end) became `length` bytes: before the change it stays,
// after it moves along, within it it goes to the change's start.
inline SInt32 movedByEdit(SInt32 offset, SInt32 start, SInt32 end, SInt32 length) {
    if (offset <= start) return offset;
    return offset >= end ? offset + length - (end - start) : start;
}

class Damage {
public:
    // Every line holding an offset in [from, to]; kToEnd reaches the area below the text.
    static constexpr SInt32 kToEnd = 0x7FFFFFFF;
    void add(SInt32 from, SInt32 to) { stretches_.emplace_back(from, to); }
    void addAll() { all_ = true; }
    // The text [start, end) became `length` bytes.
    void moveForEdit(SInt32 start, SInt32 end, SInt32 length);

    bool empty() const { return !all_ && stretches_.empty(); }
    bool all() const { return all_; }
    const std::vector<std::pair<SInt32, SInt32>>& stretches() const { return stretches_; }
    void clear() {
        stretches_.clear();
        all_ = false;
    }

private:
    std::vector<std::pair<SInt32, SInt32>> stretches_;
    bool all_ = false;
};

}  // namespace qvplat
