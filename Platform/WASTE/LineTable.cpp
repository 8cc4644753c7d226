#include "Platform/WASTE/LineTable.h"

#include <algorithm>

namespace qvplat {

SInt32 LineTable::lineOf(SInt32 offset) const {
    SInt32 low = 0;
    SInt32 high = count() - 1;
    while (low < high) {
        const SInt32 middle = low + (high - low + 1) / 2;
        if (start(middle) <= offset) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

void LineTable::reset(std::vector<SInt32> starts) {
    starts_ = std::move(starts);
    widths_.assign(starts_.size(), kUnmeasured);
    shiftFrom_ = starts_.size();
    shiftBy_ = 0;
    maxKnown_ = false;
}

void LineTable::replace(SInt32 first, SInt32 last, const std::vector<SInt32>& starts,
                        SInt32 delta) {
    const auto from = static_cast<std::size_t>(first);
    const auto to = static_cast<std::size_t>(last);
    const auto begin = [](auto& lines, std::size_t at) {
        return lines.begin() + static_cast<std::ptrdiff_t>(at);
    };
    if (starts.size() == to - from) {
        // Typing within one line again and again keeps one pending shift from the next line.
        if (shiftBy_ != 0 && shiftFrom_ != to) applyShift();
        std::copy(starts.begin(), starts.end(), begin(starts_, from));
        std::fill(begin(widths_, from), begin(widths_, to), kUnmeasured);
        if (shiftBy_ == 0) shiftFrom_ = to;
        shiftBy_ += delta;
    } else {
        applyShift();
        starts_.erase(begin(starts_, from), begin(starts_, to));
        starts_.insert(begin(starts_, from), starts.begin(), starts.end());
        widths_.erase(begin(widths_, from), begin(widths_, to));
        widths_.insert(begin(widths_, from), starts.size(), kUnmeasured);
        for (std::size_t line = from + starts.size(); line < starts_.size(); ++line) {
            starts_[line] += delta;
        }
    }
    maxKnown_ = false;
}

void LineTable::forgetWidths() {
    std::fill(widths_.begin(), widths_.end(), kUnmeasured);
    maxKnown_ = false;
}

void LineTable::applyShift() {
    for (std::size_t line = shiftFrom_; line < starts_.size(); ++line) starts_[line] += shiftBy_;
    shiftFrom_ = starts_.size();
    shiftBy_ = 0;
}

}  // namespace qvplat
