// Case and diacritics of text in place. Two-byte characters are taken whole, so their second
// bytes never change however they read as ASCII.

#include <optional>

#include "Platform/TextServices/ByteTypes.h"
#include "Platform/TextServices/RomanCase.h"
#include "Platform/TextServices/TextServices.h"
#include "Platform/TextServices/WidthTable.h"

namespace qvplat {
namespace {

enum class Diacritics { Keep, Strip };

std::uint16_t withoutSoundMark(std::uint16_t code) {
    std::uint16_t unvoiced = WidthTable::the().twoByte(code >> 8, code & 0xFF).unvoiced;
    return unvoiced ? unvoiced : code;
}

void changeText(Ptr textPtr, SInt32 len, ScriptCode script, std::optional<LetterCase> letterCase,
                Diacritics diacritics) {
    ScriptKind kind = scriptKind(script);
    if (!textPtr || len <= 0 || kind == ScriptKind::Unavailable) return;
    auto* text = reinterpret_cast<std::uint8_t*>(textPtr);
    auto length = static_cast<std::size_t>(len);
    for (std::size_t i = 0; i < length;) {
        if (kind == ScriptKind::Japanese && characterLength(text + i, length - i) == 2) {
            auto code = static_cast<std::uint16_t>(text[i] << 8 | text[i + 1]);
            if (letterCase) code = withCase(code, *letterCase);
            if (diacritics == Diacritics::Strip) code = withoutSoundMark(code);
            text[i] = static_cast<std::uint8_t>(code >> 8);
            text[i + 1] = static_cast<std::uint8_t>(code & 0xFF);
            i += 2;
        } else {
            if (letterCase) text[i] = withCase(text[i], *letterCase);
            i += 1;
        }
    }
}

}  // namespace
}  // namespace qvplat

void UppercaseText(Ptr textPtr, SInt32 len, ScriptCode script) {
    qvplat::changeText(textPtr, len, script, qvplat::LetterCase::Upper, qvplat::Diacritics::Keep);
}

void LowercaseText(Ptr textPtr, SInt32 len, ScriptCode script) {
    qvplat::changeText(textPtr, len, script, qvplat::LetterCase::Lower, qvplat::Diacritics::Keep);
}

void StripDiacritics(Ptr textPtr, SInt32 len, ScriptCode script) {
    qvplat::changeText(textPtr, len, script, std::nullopt, qvplat::Diacritics::Strip);
}

void UppercaseStripDiacritics(Ptr textPtr, SInt32 len, ScriptCode script) {
    qvplat::changeText(textPtr, len, script, qvplat::LetterCase::Upper, qvplat::Diacritics::Strip);
}
