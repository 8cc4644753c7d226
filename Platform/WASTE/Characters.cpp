// Characters of the text, through the byte-type, character-type and word-break hooks.

#include <algorithm>
#include <array>

#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

// How far back a search for a byte that ends a character looks before walking from a line's
// start; Japanese text rarely runs this long without a one-byte character or a last byte
// below 0x81.
constexpr SInt32 kBoundaryScan = 64;
// The word-break hook takes a 16-bit length, so a long line is looked at around the offset.
constexpr SInt32 kWordWindow = 16000;

// Whether the platform's rule takes the byte for the first of two: any other byte ends a
// character, being one itself or the last byte of one.
bool beginsPair(UInt8 byte) {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> firsts{};
        for (int value = 0; value < 256; ++value) {
            char text[2] = {static_cast<char>(value), 0};
            firsts[static_cast<std::size_t>(value)] =
                CharacterByteType(text, 0, kEngineScript) == smFirstByte;
        }
        return firsts;
    }();
    return table[byte];
}

}  // namespace

SInt32 TextEngine::characterLength(SInt32 at) {
    if (at + 1 >= text.length()) return 1;
    const char* bytes = text.span(at, 1);
    return bytes && hooks.byteType(bytes, 0) == smFirstByte ? 2 : 1;
}

SInt32 TextEngine::boundaryBefore(SInt32 offset, SInt32 floor) const {
    const SInt32 lowest = std::max(floor, offset - kBoundaryScan);
    for (SInt32 at = offset - 1; at >= lowest; --at) {
        if (!beginsPair(text.at(at))) return at + 1;
    }
    return floor;
}

SInt32 TextEngine::boundaryNear(SInt32 target, SInt32 floor) {
    SInt32 at = boundaryBefore(target, floor);
    for (SInt32 next = at; next <= target; next = at + characterLength(at)) at = next;
    return at > floor ? at : floor + characterLength(floor);
}

std::string_view TextEngine::wholeCharacters(std::string_view bytes) const {
    if (bytes.empty()) return bytes;
    // The hook may look at the byte after the last one, which the caller's buffer lacks.
    const char last[2] = {bytes.back(), 0};
    if (hooks.byteType(last, 0) != smFirstByte) return bytes;
    std::size_t at = bytes.size() - 1;
    while (at > 0 && beginsPair(static_cast<UInt8>(bytes[at - 1]))) --at;
    while (at + 1 < bytes.size()) at += hooks.byteType(bytes.data() + at, 0) == smFirstByte ? 2 : 1;
    return at + 1 == bytes.size() ? bytes.substr(0, at) : bytes;
}

SInt32 TextEngine::characterStart(SInt32 offset) {
    if (offset <= 0) return 0;
    if (offset >= text.length()) return text.length();
    SInt32 at = boundaryBefore(offset, lines.start(lines.lineOf(offset)));
    while (at < offset) {
        const SInt32 next = at + characterLength(at);
        if (next > offset) return at;
        at = next;
    }
    return at;
}

SInt32 TextEngine::previousCharacter(SInt32 offset) {
    return offset > 0 ? characterStart(offset - 1) : 0;
}

SInt16 TextEngine::byteTypeAt(SInt32 offset) {
    const SInt32 start = characterStart(offset);
    if (start < offset) return smLastByte;
    return characterLength(start) == 2 ? smFirstByte : smSingleByte;
}

SInt16 TextEngine::characterTypeAt(SInt32 offset) {
    const SInt32 start = characterStart(offset);
    const char* bytes = text.span(start, std::min(1, text.length() - start));
    return bytes ? hooks.characterType(bytes, 0) : SInt16{smCharPunct};
}

std::pair<SInt32, SInt32> TextEngine::wordAt(SInt32 offset, SInt8 edge) {
    offset = std::clamp(offset, 0, text.length());
    SInt32 line = lines.lineOf(offset);
    // The character before a line's start is on the line above.
    if (edge == kWETrailingEdge && line > 0 && offset == lines.start(line)) --line;
    SInt32 from = lines.start(line);
    SInt32 to = contentEnd(line);
    if (to - from > 2 * kWordWindow) {
        from = characterStart(std::max(from, offset - kWordWindow));
        to = characterStart(std::min(to, offset + kWordWindow));
    }
    offset = std::clamp(offset, from, to);
    const char* bytes = text.span(from, to - from);
    if (!bytes) return {offset, offset};
    const OffPair word = hooks.wordAround(bytes, static_cast<short>(to - from),
                                          static_cast<short>(offset - from), edge);
    return {from + std::clamp<SInt32>(word.offFirst, 0, to - from),
            from + std::clamp<SInt32>(word.offSecond, 0, to - from)};
}

}  // namespace qvplat

SInt16 WECharByte(long offset, WEReference we) {
    if (!we || offset < 0 || offset >= we->text.length()) return smSingleByte;
    return we->byteTypeAt(static_cast<SInt32>(offset));
}

SInt16 WECharType(long offset, WEReference we) {
    if (!we || offset < 0 || offset >= we->text.length()) return smCharPunct;
    return we->characterTypeAt(static_cast<SInt32>(offset));
}

void WEFindWord(long offset, SInt8 edge, long* wordStart, long* wordEnd, WEReference we) {
    if (!we) return;
    const auto [start, end] =
        we->wordAt(static_cast<SInt32>(std::clamp<long>(offset, 0, we->text.length())), edge);
    if (wordStart) *wordStart = start;
    if (wordEnd) *wordEnd = end;
}
