// FindWordBreaks with ICU's Japanese word rules, which find words in kanji and kana text by
// dictionary. Each character is one UTF-16 unit, so unit boundaries map back to bytes.

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "Platform/TextServices/ScriptText.h"
#include "Platform/TextServices/TextServices.h"

namespace qvplat {
namespace {

icu::BreakIterator* wordIterator() {
    static const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale("ja"), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

// The unit range of the word that holds unit `unit`, or the unit alone without word rules.
std::pair<std::size_t, std::size_t> wordAround(const std::u16string& units, std::size_t unit) {
    icu::BreakIterator* iterator = wordIterator();
    if (!iterator) return {unit, unit + 1};
    icu::UnicodeString text(false, units.data(), static_cast<int32_t>(units.size()));
    iterator->setText(text);
    auto at = static_cast<int32_t>(unit);
    int32_t start = iterator->isBoundary(at) ? at : iterator->preceding(at);
    int32_t end = iterator->following(at);
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

}  // namespace
}  // namespace qvplat

void FindWordBreaks(Ptr textPtr, SInt32 textLength, SInt32 offset, Boolean leadingEdge,
                    BreakTablePtr, OffsetTable offsets, ScriptCode script) {
    using namespace qvplat;
    if (!offsets) return;
    for (int i = 0; i < 3; ++i) offsets[i] = OffPair{0, 0};
    if (!textPtr || textLength <= 0) return;

    const auto* bytes = reinterpret_cast<const unsigned char*>(textPtr);
    auto length = static_cast<std::size_t>(textLength);
    ScriptKind kind = scriptKind(script);
    ScriptText text = ScriptText::decode(bytes, length, kind);
    auto position = static_cast<std::size_t>(std::clamp<SInt32>(offset, 0, textLength));
    std::size_t unit = text.unitAt(position);
    // The character after the offset on its leading edge, the one before it otherwise; at the
    // ends of the text the only one there is.
    if (!leadingEdge && unit > 0 && text.byteOffsets[unit] == position) --unit;
    if (unit == text.units.size()) --unit;

    auto [first, last] = wordAround(text.units, unit);
    offsets[0].offFirst = static_cast<SInt32>(text.byteOffsets[first]);
    offsets[0].offSecond = static_cast<SInt32>(text.byteOffsets[last]);
}
