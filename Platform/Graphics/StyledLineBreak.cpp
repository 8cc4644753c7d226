// StyledLineBreak: line break opportunities from ICU's Japanese line rules (kinsoku included)
// over the decoded script run, widths from the current port's font.

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PortTextLayout.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Platform/TextServices/ByteTypes.h"
#include "Platform/TextServices/ScriptText.h"
#include "Platform/TextServices/TextServices.h"

namespace qvplat {
namespace {

icu::BreakIterator* lineIterator() {
    static const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale("ja"), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

// Pictograms (private use) break as ideographs do, not as the letters ICU takes unknown
// characters for.
std::u16string forLineRules(std::u16string units) {
    constexpr char16_t kGetaMark = 0x3013;
    for (char16_t& unit : units) {
        if (unit >= 0xE000 && unit <= 0xF8FF) unit = kGetaMark;
    }
    return units;
}

// The byte offsets after which a line may break, in order, the text's end included.
std::vector<std::size_t> breakOpportunities(std::span<const UInt8> bytes) {
    ScriptText text = ScriptText::decode(bytes.data(), bytes.size(), ScriptKind::Japanese);
    std::vector<std::size_t> breaks;
    icu::BreakIterator* iterator = lineIterator();
    if (!iterator) {
        breaks.assign(text.byteOffsets.begin() + 1, text.byteOffsets.end());
        return breaks;
    }
    std::u16string units = forLineRules(text.units);
    icu::UnicodeString shown(false, units.data(), static_cast<int32_t>(units.size()));
    iterator->setText(shown);
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        if (at > 0) breaks.push_back(text.byteOffsets[static_cast<std::size_t>(at)]);
    }
    return breaks;
}

// The first `limit` bytes from `start`, rounded up to a character boundary.
std::size_t characterEndAfter(std::span<const UInt8> script, std::size_t start, std::size_t limit) {
    std::size_t at = start;
    while (at < script.size() && at - start < limit) {
        at += characterLength(script.data() + at, script.size() - at);
    }
    return at;
}

// A style run measured from its start, as far as a line of `width` can reach: a line breaks
// long before the end of a long paragraph, and laying out all of it again for every line
// would make breaking a paragraph quadratic.
class MeasuredRun {
public:
    MeasuredRun(std::span<const UInt8> script, std::size_t start, std::size_t end, double width)
        : script_(script), start_(start), end_(end) {
        // Characters are rarely narrower than a quarter of the size and never longer than two
        // bytes; a run of narrower ones doubles the reach until the measure passes the width.
        double narrowest = std::max(1, currentTextStyle().size / 4);
        std::size_t reach = 2 * static_cast<std::size_t>(std::max(width, 0.0) / narrowest) + 16;
        for (;;) {
            measuredEnd_ = std::min(characterEndAfter(script_.first(end_), start_, reach), end_);
            layout_ = std::make_unique<PortTextLayout>(
                script_.subspan(start_, measuredEnd_ - start_), currentTextStyle());
            if (measuredEnd_ == end_ || layout_->width() > width) break;
            reach *= 2;
        }
    }

    // Whether the run was measured to its end.
    bool isWhole() const { return measuredEnd_ == end_; }
    std::size_t measuredEnd() const { return measuredEnd_; }
    // The width of the measured part.
    int width() const { return layout_->width(); }
    // The width from the run's start to `offset` of the script run; at most width().
    int widthTo(std::size_t offset) const { return layout_->pixelAt(offset - start_); }
    // The same without the spaces just before `offset`, which may hang past the line's end.
    int inkedWidthTo(std::size_t offset) const {
        std::size_t character = layout_->characterAt(offset - start_);
        while (character > 0 && isSpace(character - 1)) --character;
        return layout_->caret(character);
    }
    // The end of the last whole character that fits `width`, and at least the first one.
    std::size_t characterBreak(double width) const {
        std::size_t fits = 1;
        while (fits < layout_->characterCount() && layout_->caret(fits + 1) <= width) ++fits;
        return start_ + layout_->characterStart(fits);
    }

private:
    // A one-byte space or tab, or the ideographic space.
    bool isSpace(std::size_t character) const {
        const UInt8* bytes = script_.data() + start_ + layout_->characterStart(character);
        if (layout_->characterStart(character + 1) - layout_->characterStart(character) == 2) {
            return bytes[0] == 0x81 && bytes[1] == 0x40;
        }
        return bytes[0] == ' ' || bytes[0] == '\t';
    }

    std::span<const UInt8> script_;
    std::size_t start_;
    std::size_t end_;
    std::size_t measuredEnd_ = 0;
    std::unique_ptr<PortTextLayout> layout_;
};

// How far past the measured part the line rules read to judge the breaks inside it.
constexpr std::size_t kBreakContextBytes = 64;

Fixed fixedPixels(int pixels) { return static_cast<Fixed>(pixels) * 65536; }

}  // namespace
}  // namespace qvplat

StyledLineBreakCode StyledLineBreak(Ptr textPtr, SInt32 textLen, SInt32 textStart, SInt32 textEnd,
                                    SInt32, Fixed* textWidth, SInt32* textOffset) {
    using namespace qvplat;
    if (!textWidth || !textOffset) return smBreakOverflow;
    bool firstRun = *textOffset != 0;
    SInt32 length = textPtr ? std::max<SInt32>(textLen, 0) : 0;
    SInt32 start = std::clamp<SInt32>(textStart, 0, length);
    SInt32 end = std::clamp<SInt32>(textEnd, start, length);
    *textOffset = end;
    if (!currentPort() || start == end) return smBreakOverflow;

    std::span<const UInt8> script(reinterpret_cast<const UInt8*>(textPtr),
                                  static_cast<std::size_t>(length));
    double available = *textWidth / 65536.0;
    MeasuredRun run(script, static_cast<std::size_t>(start), static_cast<std::size_t>(end),
                    available);
    if (run.isWhole() && run.width() <= available) {
        *textWidth -= fixedPixels(run.width());
        return smBreakOverflow;
    }

    std::size_t judged = characterEndAfter(script, run.measuredEnd(), kBreakContextBytes);
    std::vector<std::size_t> breaks = breakOpportunities(script.first(judged));
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
        auto offset = static_cast<SInt32>(*at);
        if (offset > end) continue;
        if (offset <= start) break;
        if (run.inkedWidthTo(*at) <= available) {
            *textOffset = offset;
            *textWidth -= fixedPixels(run.inkedWidthTo(*at));
            return smBreakWord;
        }
    }
    if (!firstRun) {
        *textOffset = start;
        return smBreakWord;
    }
    std::size_t cut = run.characterBreak(available);
    *textOffset = static_cast<SInt32>(cut);
    *textWidth -= fixedPixels(run.widthTo(cut));
    return smBreakChar;
}
