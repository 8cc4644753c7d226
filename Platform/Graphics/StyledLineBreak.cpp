// StyledLineBreak: line break opportunities from ICU's Japanese line rules (kinsoku included)
// over the decoded script run, widths from the current port's font.

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/ShiftJISLayout.h"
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

// A run of the script run measured from its start.
class MeasuredRun {
public:
    MeasuredRun(std::span<const UInt8> script, std::size_t start, std::size_t end)
        : script_(script),
          start_(start),
          layout_(script.subspan(start, end - start), currentTextStyle()) {}

    int width() const { return layout_.width(); }
    // The width from the run's start to `offset` of the script run.
    int widthTo(std::size_t offset) const { return layout_.pixelAt(offset - start_); }
    // The same without the spaces just before `offset`, which may hang past the line's end.
    int inkedWidthTo(std::size_t offset) const {
        std::size_t character = layout_.characterAt(offset - start_);
        while (character > 0 && isSpace(character - 1)) --character;
        return layout_.caret(character);
    }
    // The end of the last whole character that fits `width`, and at least the first one.
    std::size_t characterBreak(double width) const {
        std::size_t fits = 1;
        while (fits < layout_.characterCount() && layout_.caret(fits + 1) <= width) ++fits;
        return start_ + layout_.characterStart(fits);
    }

private:
    // A one-byte space or tab, or the ideographic space.
    bool isSpace(std::size_t character) const {
        const UInt8* bytes = script_.data() + start_ + layout_.characterStart(character);
        if (layout_.characterStart(character + 1) - layout_.characterStart(character) == 2) {
            return bytes[0] == 0x81 && bytes[1] == 0x40;
        }
        return bytes[0] == ' ' || bytes[0] == '\t';
    }

    std::span<const UInt8> script_;
    std::size_t start_;
    ShiftJISLayout layout_;
};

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
    MeasuredRun run(script, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
    double available = *textWidth / 65536.0;
    if (run.width() <= available) {
        *textWidth -= fixedPixels(run.width());
        return smBreakOverflow;
    }

    std::vector<std::size_t> breaks = breakOpportunities(script);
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
