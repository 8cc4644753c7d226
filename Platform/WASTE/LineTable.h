#pragma once
// Where each line starts, and each line's width once measured. Typing moves every later line
// start by the same amount, so that shift is kept pending from one line on and only applied
// when an edit elsewhere needs another: a keystroke costs no walk over the lines after it.
// Private to Platform/.

#include <cstddef>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class LineTable {
public:
    static constexpr SInt32 kUnmeasured = -1;

    // One line starting at 0.
    LineTable() { reset({0}); }

    SInt32 count() const { return static_cast<SInt32>(starts_.size()); }
    SInt32 start(SInt32 line) const {
        const auto at = static_cast<std::size_t>(line);
        return starts_[at] + (at >= shiftFrom_ ? shiftBy_ : 0);
    }
    // The last line that starts at or before the offset.
    SInt32 lineOf(SInt32 offset) const;

    // New lines, none measured; the first starts at 0.
    void reset(std::vector<SInt32> starts);
    // Lines [first, last) become lines starting at `starts`, and every line from `last` on
    // moves by `delta`.
    void replace(SInt32 first, SInt32 last, const std::vector<SInt32>& starts, SInt32 delta);

    void forgetWidths();
    // The widest line, measuring the lines not yet measured with `measure(line)`.
    template <class Measure>
    SInt32 maxWidth(Measure measure);

private:
    SInt32 width(SInt32 line) const { return widths_[static_cast<std::size_t>(line)]; }
    void applyShift();

    std::vector<SInt32> starts_;
    std::vector<SInt32> widths_;
    // starts_ from shiftFrom_ on still lack shiftBy_.
    std::size_t shiftFrom_ = 0;
    SInt32 shiftBy_ = 0;
    SInt32 maxWidth_ = 0;
    bool maxKnown_ = false;
};

template <class Measure>
SInt32 LineTable::maxWidth(Measure measure) {
    if (maxKnown_) return maxWidth_;
    SInt32 widest = 0;
    for (SInt32 line = 0; line < count(); ++line) {
        if (width(line) == kUnmeasured) widths_[static_cast<std::size_t>(line)] = measure(line);
        if (width(line) > widest) widest = width(line);
    }
    maxWidth_ = widest;
    maxKnown_ = true;
    return widest;
}

}  // namespace qvplat
