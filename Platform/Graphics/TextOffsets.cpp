// Byte offsets and pixel positions along a style run, with justification's slop and the
// scaling of numer and denom.

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PortTextLayout.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Platform/Graphics/TextJustification.h"
#include "Platform/Graphics/TextScale.h"

namespace qvplat {
namespace {

// A style run measured once, answering the position of every character boundary.
class RunPositions {
public:
    RunPositions(Ptr text, long length, Fixed slop, JustStyleCode position, Point numer,
                 Point denom)
        : bytes_(reinterpret_cast<const UInt8*>(text), static_cast<std::size_t>(length)),
          layout_(bytes_, currentTextStyle()),
          justification_(bytes_, layout_, slop, position),
          scale_(TextScale::of(numer, denom)) {}

    const PortTextLayout& layout() const { return layout_; }
    // The position of the leading edge of character `index`, the end for the count.
    double caret(std::size_t index) const {
        return layout_.caret(index) * scale_.h +
               justification_.extraBefore(layout_.characterStart(index));
    }

private:
    std::span<const UInt8> bytes_;
    PortTextLayout layout_;
    TextJustification justification_;
    TextScale scale_;
};

bool isUsableRun(Ptr text, long length) {
    return currentPort() && text && length > 0 && length <= SHRT_MAX;
}

}  // namespace
}  // namespace qvplat

short CharToPixel(Ptr textBuf, long textLength, Fixed slop, long offset, short,
                  JustStyleCode styleRunPosition, Point numer, Point denom) {
    using namespace qvplat;
    if (!isUsableRun(textBuf, textLength) || offset <= 0) return 0;
    RunPositions run(textBuf, textLength, slop, styleRunPosition, numer, denom);
    std::size_t index = run.layout().characterAt(static_cast<std::size_t>(offset));
    return static_cast<short>(std::lround(run.caret(index)));
}

short PixelToChar(Ptr textBuf, long textLength, Fixed slop, Fixed pixelWidth, Boolean* leadingEdge,
                  Fixed* widthRemaining, JustStyleCode styleRunPosition, Point numer, Point denom) {
    using namespace qvplat;
    constexpr Fixed kWithinText = -65536;
    double x = pixelWidth / 65536.0;
    auto answer = [&](std::size_t offset, bool leading, Fixed remaining) {
        if (leadingEdge) *leadingEdge = leading;
        if (widthRemaining) *widthRemaining = remaining;
        return static_cast<short>(offset);
    };
    if (!isUsableRun(textBuf, textLength)) {
        return answer(0, false, x > 0 ? pixelWidth : kWithinText);
    }
    RunPositions run(textBuf, textLength, slop, styleRunPosition, numer, denom);
    const PortTextLayout& layout = run.layout();
    std::size_t count = layout.characterCount();
    double end = run.caret(count);
    if (x >= end) {
        return answer(layout.byteLength(), false,
                      static_cast<Fixed>(std::lround((x - end) * 65536)));
    }
    // The first character whose trailing edge lies past x holds it.
    std::size_t c = 0;
    while (c + 1 < count && run.caret(c + 1) <= x) ++c;
    double middle = (run.caret(c) + run.caret(c + 1)) / 2;
    if (x < middle) return answer(layout.characterStart(c), true, kWithinText);
    return answer(layout.characterStart(c + 1), false, kWithinText);
}
