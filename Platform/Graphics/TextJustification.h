#pragma once
// Justification's slop: extra pixels spread evenly over the spaces of a style run. The spaces
// that end a line's last run get none, so the text's right edge lands where it was asked to.
// Private to Platform/.

#include <cstddef>
#include <span>
#include <vector>

#include "Platform/Graphics/PortTextLayout.h"
#include "Platform/Graphics/TextDrawing.h"

namespace qvplat {

class TextJustification {
public:
    TextJustification(std::span<const UInt8> bytes, const PortTextLayout& layout, Fixed slop,
                      JustStyleCode styleRunPosition);

    // The byte offsets of the spaces that take a share, in order.
    const std::vector<std::size_t>& spaces() const { return spaces_; }
    // The extra pixels before byte `offset`: a share for each space that starts before it.
    double extraBefore(std::size_t offset) const;

private:
    std::vector<std::size_t> spaces_;
    double share_ = 0;
};

}  // namespace qvplat
