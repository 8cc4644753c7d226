#include "Platform/Graphics/TextJustification.h"

#include <algorithm>

namespace qvplat {
namespace {

// The one-byte space and the ideographic space (0x8140).
bool isSpace(std::span<const UInt8> bytes, std::size_t start, std::size_t length) {
    return (length == 1 && bytes[start] == 0x20) ||
           (length == 2 && bytes[start] == 0x81 && bytes[start + 1] == 0x40);
}

bool endsLine(JustStyleCode position) {
    return position == onlyStyleRun || position == rightStyleRun;
}

}  // namespace

TextJustification::TextJustification(std::span<const UInt8> bytes, const PortTextLayout& layout,
                                     Fixed slop, JustStyleCode styleRunPosition) {
    std::size_t count = layout.characterCount();
    if (endsLine(styleRunPosition)) {
        while (count > 0 &&
               isSpace(bytes, layout.characterStart(count - 1),
                       layout.characterStart(count) - layout.characterStart(count - 1))) {
            --count;
        }
    }
    for (std::size_t c = 0; c < count; ++c) {
        std::size_t start = layout.characterStart(c);
        if (isSpace(bytes, start, layout.characterStart(c + 1) - start)) spaces_.push_back(start);
    }
    if (!spaces_.empty()) share_ = slop / 65536.0 / double(spaces_.size());
}

double TextJustification::extraBefore(std::size_t offset) const {
    auto passed = std::lower_bound(spaces_.begin(), spaces_.end(), offset) - spaces_.begin();
    return share_ * double(passed);
}

}  // namespace qvplat
