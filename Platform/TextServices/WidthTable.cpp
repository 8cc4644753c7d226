#include "Platform/TextServices/WidthTable.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <map>
#include <optional>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/Cp932Map.h"

namespace qvplat {
namespace {

constexpr std::uint8_t kVoicedMark = 0xDE;
constexpr std::uint8_t kSemiVoicedMark = 0xDF;
constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;
// Full-width Roman U+FF01 to U+FF5E stand at ASCII 0x21 to 0x7E plus this.
constexpr char16_t kFullwidthOffset = 0xFEE0;
// Katakana U+30A1 to U+30F6 and ヽヾ stand at their hiragana plus this.
constexpr char16_t kKatakanaOffset = 0x60;

struct Normalizers {
    const icu::Normalizer2* nfc = nullptr;
    const icu::Normalizer2* nfd = nullptr;
    const icu::Normalizer2* nfkc = nullptr;

    Normalizers() {
        UErrorCode status = U_ZERO_ERROR;
        nfc = icu::Normalizer2::getNFCInstance(status);
        nfd = icu::Normalizer2::getNFDInstance(status);
        nfkc = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status)) nfc = nfd = nfkc = nullptr;
    }

    // The single character that `text` normalizes to, or 0.
    static char16_t one(const icu::UnicodeString& text) {
        return text.length() == 1 ? text.charAt(0) : char16_t{0};
    }
    char16_t join(char16_t kana, char16_t mark) const {
        UChar32 joined = nfc->composePair(kana, mark);
        return joined > 0 && joined <= 0xFFFF ? static_cast<char16_t>(joined) : char16_t{0};
    }
    // The base and mark of a voiced or semi-voiced kana, or (0, 0).
    std::pair<char16_t, char16_t> split(char16_t kana) const {
        icu::UnicodeString parts;
        if (!nfd->getDecomposition(kana, parts) || parts.length() != 2) return {0, 0};
        char16_t mark = parts.charAt(1);
        if (mark != kCombiningVoiced && mark != kCombiningSemiVoiced) return {0, 0};
        return {parts.charAt(0), mark};
    }
};

// The full-width character of a half-width katakana byte. The sound marks stand alone, so
// they become the spacing marks ゛ and ゜ rather than the combining ones.
char16_t fullFormOfHalfKana(std::uint8_t byte, const Normalizers& normalizers) {
    if (byte == kVoicedMark) return u'゛';
    if (byte == kSemiVoicedMark) return u'゜';
    icu::UnicodeString full;
    char16_t half = Cp932Map::toUnicode(byte);
    if (!half || !normalizers.nfkc->getDecomposition(half, full)) return 0;
    return Normalizers::one(full);
}

// The apostrophe and quotation mark have full-width forms only in the IBM extension rows,
// so one-byte text takes the closing quotation marks of JIS X 0208 instead.
char16_t fullFormOfRoman(std::uint8_t byte) {
    switch (byte) {
        case ' ':
            return u'　';
        case '\'':
            return u'’';
        case '"':
            return u'”';
        default:
            return static_cast<char16_t>(byte + kFullwidthOffset);
    }
}

std::uint8_t romanOfFullForm(char16_t character) {
    if (character >= 0xFF01 && character <= 0xFF5E) return character - kFullwidthOffset;
    switch (character) {
        case u'　':
            return ' ';
        case u'’':
            return '\'';
        case u'”':
            return '"';
        default:
            return 0;
    }
}

bool isHiragana(char16_t c) { return (c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ'; }
bool hasHiraganaForm(char16_t c) { return (c >= u'ァ' && c <= u'ヶ') || c == u'ヽ' || c == u'ヾ'; }
// Katakana, and the marks and punctuation that half-width katakana text shares with it.
bool isKatakanaText(char16_t c) {
    return (c >= u'ァ' && c <= u'ヾ') || c == u'、' || c == u'。' || c == u'「' || c == u'」' ||
           c == u'゛' || c == u'゜';
}

using HalfKanaBytes = std::map<char16_t, std::uint8_t>;

std::uint16_t codeOf(char16_t character) {
    return character ? Cp932Map::fromUnicode(character) : std::uint16_t{0};
}

SingleForms romanForms(std::uint8_t byte) { return {kRoman1, codeOf(fullFormOfRoman(byte)), 0, 0}; }

SingleForms halfKanaForms(char16_t kana, const Normalizers& normalizers) {
    return {kKana1, codeOf(kana), codeOf(normalizers.join(kana, kCombiningVoiced)),
            codeOf(normalizers.join(kana, kCombiningSemiVoiced))};
}

// The half-width bytes of a full-width katakana: one byte, or a kana and its sound mark.
void takeHalfForm(char16_t kana, const HalfKanaBytes& halfKana, const Normalizers& normalizers,
                  TwoByteForms& forms) {
    if (auto found = halfKana.find(kana); found != halfKana.end()) {
        forms.halfLength = 1;
        forms.half = {found->second, 0};
        return;
    }
    auto [base, mark] = normalizers.split(kana);
    auto found = halfKana.find(base);
    if (!base || found == halfKana.end()) return;
    forms.halfLength = 2;
    forms.half = {found->second, mark == kCombiningVoiced ? kVoicedMark : kSemiVoicedMark};
}

// The forms of a two-byte character, or nothing for one that transliteration leaves alone.
std::optional<TwoByteForms> twoByteForms(char16_t c, const HalfKanaBytes& halfKana,
                                         const Normalizers& normalizers) {
    TwoByteForms forms;
    if (std::uint8_t roman = romanOfFullForm(c)) {
        forms.widthClass = kRoman2;
        forms.halfLength = 1;
        forms.half = {roman, 0};
    } else if (isHiragana(c)) {
        auto katakana = static_cast<char16_t>(c + kKatakanaOffset);
        forms.widthClass = kGana2;
        forms.katakana = codeOf(katakana);
        if (forms.katakana) takeHalfForm(katakana, halfKana, normalizers, forms);
        forms.unvoiced = codeOf(normalizers.split(c).first);
    } else if (isKatakanaText(c)) {
        forms.widthClass = kKana2;
        takeHalfForm(c, halfKana, normalizers, forms);
        if (hasHiraganaForm(c)) forms.hiragana = codeOf(static_cast<char16_t>(c - kKatakanaOffset));
        forms.unvoiced = codeOf(normalizers.split(c).first);
    } else {
        return std::nullopt;
    }
    return forms;
}

}  // namespace

const WidthTable& WidthTable::the() {
    static const WidthTable table;
    return table;
}

TwoByteForms& WidthTable::entry(std::uint16_t code) {
    std::uint8_t& row = rowOfLead_[code >> 8];
    if (row == 0) {
        row = static_cast<std::uint8_t>(rows_.size());
        rows_.emplace_back();
    }
    return rows_[row][code & 0xFF];
}

WidthTable::WidthTable() : rows_(1) {
    const Normalizers normalizers;
    if (!normalizers.nfc) return;
    for (unsigned byte = 0x20; byte <= 0x7E; ++byte) {
        single_[byte] = romanForms(static_cast<std::uint8_t>(byte));
    }
    HalfKanaBytes halfKana;
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        if (!shiftjis::isHalfWidthKatakana(static_cast<std::uint8_t>(byte))) continue;
        char16_t kana = fullFormOfHalfKana(static_cast<std::uint8_t>(byte), normalizers);
        halfKana[kana] = static_cast<std::uint8_t>(byte);
        single_[byte] = halfKanaForms(kana, normalizers);
    }
    Cp932Map::forEachTwoByteCode([&](std::uint16_t code) {
        char16_t character = Cp932Map::toUnicode(code);
        if (auto forms = twoByteForms(character, halfKana, normalizers)) {
            entry(code) = *forms;
            classesOfLead_[code >> 8] |= forms->widthClass;
        }
    });
}

}  // namespace qvplat
