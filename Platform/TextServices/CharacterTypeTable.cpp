#include "Platform/TextServices/CharacterTypeTable.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string_view>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/ByteTypes.h"
#include "Platform/TextServices/Cp932Map.h"

namespace qvplat {
namespace {

constexpr SInt16 kTwoByte = smcDoubleMask;
constexpr SInt16 kUser = smcDoubleMask | smIdeographicUser | smCharIdeographic;

std::size_t leadRow(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

struct Range {
    std::uint16_t first;
    std::uint16_t last;
    SInt16 type;
};

// Two-byte characters other than kana, by code range; the first range that holds a code
// decides. Codes with no character, and codes in no range, are plain punctuation.
constexpr Range kTwoByteRanges[] = {
    // Row 1: punctuation and symbols.
    {0x8140, 0x8140, smCharPunct | smPunctBlank},
    {0x8141, 0x814B, smCharPunct | smPunctNormal},
    {0x814C, 0x8151, smCharPunct | smPunctSymbol},
    {0x8152, 0x8158, smCharPunct | smPunctRepeat},
    {0x8159, 0x815A, smCharPunct | smPunctSymbol},
    {0x815B, 0x815B, smCharKatakana},
    {0x815C, 0x817A, smCharPunct | smPunctNormal},
    // Rows 1 and 2: mathematical and other symbols.
    {0x817B, 0x81FC, smCharPunct | smPunctSymbol},
    // Row 3: digits and Roman letters.
    {0x824F, 0x8258, smCharPunct | smPunctNumber},
    {0x8260, 0x8279, smCharAscii | smCharUpper},
    {0x8281, 0x829A, smCharAscii},
    // Rows 6 and 7: Greek and Cyrillic.
    {0x839F, 0x83B6, smCharTwoByteGreek | smCharUpper},
    {0x83BF, 0x83D6, smCharTwoByteGreek},
    {0x8440, 0x8460, smCharTwoByteRussian | smCharUpper},
    {0x8470, 0x8491, smCharTwoByteRussian},
    // Row 8: box drawing.
    {0x849F, 0x84BE, smCharPunct | smPunctGraphic},
    // Row 13, the NEC special characters: circled and Roman numerals, then symbols.
    {0x8740, 0x875D, smCharPunct | smPunctNumber},
    {0x875F, 0x879C, smCharPunct | smPunctSymbol},
    // Rows 16-47 and 48-84: the first and second levels of kanji.
    {0x889F, 0x9872, smCharIdeographic | smIdeographicLevel1},
    {0x989F, 0xEAA4, smCharIdeographic | smIdeographicLevel2},
    // Rows 89-92, the NEC selection of IBM extensions; the extension kanji count as second
    // level.
    {0xED40, 0xEEEC, smCharIdeographic | smIdeographicLevel2},
    {0xEEEF, 0xEEF8, smCharPunct | smPunctNumber},
    {0xEEF9, 0xEEFC, smCharPunct | smPunctSymbol},
    // Rows 115-120, the IBM extensions.
    {0xFA40, 0xFA53, smCharPunct | smPunctNumber},
    {0xFA54, 0xFA5B, smCharPunct | smPunctSymbol},
    {0xFA5C, 0xFC4B, smCharIdeographic | smIdeographicLevel2},
};

bool isSmallKana(char16_t kana) {
    constexpr std::u16string_view kSmall = u"ァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎ";
    return kSmall.find(kana) != std::u16string_view::npos;
}

// The class of a full-width kana: small, or whether a sound mark joins it into a character
// that the code page has.
SInt16 kanaClass(char16_t kana) {
    if (isSmallKana(kana)) return smKanaSmall;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return 0;
    auto joins = [&](UChar32 mark) {
        UChar32 joined = nfc->composePair(kana, mark);
        return joined > 0 && joined <= 0xFFFF &&
               Cp932Map::fromUnicode(static_cast<char16_t>(joined)) != 0;
    };
    if (joins(0x309A)) return smKanaSoftOK;
    if (joins(0x3099)) return smKanaHardOK;
    return 0;
}

// The full-width kana that a half-width katakana byte stands for.
char16_t fullKana(unsigned char byte) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    icu::UnicodeString full;
    char16_t half = Cp932Map::toUnicode(byte);
    if (U_FAILURE(status) || !half || !nfkc->getDecomposition(half, full)) return 0;
    return full.length() == 1 ? full.charAt(0) : 0;
}

SInt16 singleByteType(unsigned char byte) {
    if (byte == 0x09 || byte == 0x0A || byte == 0x0D || byte == 0x20 || byte == 0xA0) {
        return smCharPunct | smPunctBlank;
    }
    if (byte >= '0' && byte <= '9') return smCharPunct | smPunctNumber;
    if (byte >= 'A' && byte <= 'Z') return smCharAscii | smCharUpper;
    if (byte >= 'a' && byte <= 'z') return smCharAscii;
    constexpr std::string_view kSymbols = "#$%&*+<=>@\\^_|~";
    if (kSymbols.find(static_cast<char>(byte)) != std::string_view::npos) {
        return smCharPunct | smPunctSymbol;
    }
    // Half-width katakana; the sound marks and the half-width punctuation before ｦ are
    // punctuation, as their full-width forms are.
    if (byte >= 0xA6 && byte <= 0xDD) return smCharKatakana | kanaClass(fullKana(byte));
    if (byte == 0x80 || byte >= 0xFD) return smCharPunct | smPunctSymbol;
    return smCharPunct | smPunctNormal;
}

SInt16 twoByteType(std::uint16_t code) {
    char16_t character = Cp932Map::toUnicode(code);
    if (shiftjis::isPictogramLeadByte(code >> 8) && character) return kUser;
    if (!character) return kTwoByte | smCharPunct | smPunctNormal;
    if (code >= 0x829F && code <= 0x82F1) return kTwoByte | smCharHiragana | kanaClass(character);
    if (code >= 0x8340 && code <= 0x8396) return kTwoByte | smCharKatakana | kanaClass(character);
    for (const Range& range : kTwoByteRanges) {
        if (code >= range.first && code <= range.last) return kTwoByte | range.type;
    }
    return kTwoByte | smCharPunct | smPunctNormal;
}

}  // namespace

const CharacterTypeTable& CharacterTypeTable::the() {
    static const CharacterTypeTable table;
    return table;
}

CharacterTypeTable::CharacterTypeTable() {
    for (unsigned byte = 0; byte < 256; ++byte) {
        single_[byte] = singleByteType(static_cast<unsigned char>(byte));
    }
    for (auto& row : double_) row.fill(kTwoByte | smCharPunct | smPunctNormal);
    Cp932Map::forEachTwoByteCode(
        [&](std::uint16_t code) { double_[leadRow(code >> 8)][code & 0xFF] = twoByteType(code); });
}

SInt16 CharacterTypeTable::twoByte(unsigned char lead, unsigned char trail) const {
    return shiftjis::isLeadByte(lead) ? double_[leadRow(lead)][trail] : single_[lead];
}

SInt16 CharacterTypeTable::roman(unsigned char byte) const {
    return byte < 0x80 ? single_[byte] : SInt16{smCharExtAscii};
}

}  // namespace qvplat

SInt16 CharacterType(Ptr textBuf, SInt32 textOffset, ScriptCode script) {
    if (!textBuf || textOffset < 0) return smCharPunct;
    const auto* text = reinterpret_cast<const unsigned char*>(textBuf);
    const auto& table = qvplat::CharacterTypeTable::the();
    auto offset = static_cast<std::size_t>(textOffset);
    if (qvplat::scriptKind(script) != qvplat::ScriptKind::Japanese) {
        return table.roman(text[offset]);
    }
    std::size_t start = qvplat::characterStart(text, offset);
    if (!shiftjis::isLeadByte(text[start])) return table.single(text[start]);
    return table.twoByte(text[start], text[start + 1]);
}
