#pragma once
// The forms of each character that transliteration converts between: Roman letters, digits
// and signs in one and two bytes, katakana in one and two bytes, and hiragana. Built once
// from the Unicode Halfwidth and Fullwidth Forms correspondence over code page 932.
// Private to Platform/.

#include <array>
#include <cstdint>
#include <vector>

namespace qvplat {

// The transliteration source classes, as bits of the platform's source masks.
enum WidthClass : std::uint8_t {
    kNoWidthClass = 0,
    kRoman1 = 0x04,
    kRoman2 = 0x08,
    kKana1 = 0x10,
    kKana2 = 0x20,
    kGana2 = 0x80,
};

struct SingleForms {
    WidthClass widthClass = kNoWidthClass;
    // The two-byte form: full-width Roman, or full-width katakana.
    std::uint16_t full = 0;
    // The one full-width katakana that this kana and a following voiced or semi-voiced sound
    // mark make, or 0.
    std::uint16_t voiced = 0;
    std::uint16_t semiVoiced = 0;
};

struct TwoByteForms {
    WidthClass widthClass = kNoWidthClass;
    // The one-byte form (a half-width katakana with its sound mark takes two), or none.
    std::uint8_t halfLength = 0;
    std::array<std::uint8_t, 2> half{};
    // The katakana form of a hiragana and the hiragana form of a katakana, or 0 where the
    // code page has none.
    std::uint16_t katakana = 0;
    std::uint16_t hiragana = 0;
    // The kana without its sound mark, or 0 for a kana without one.
    std::uint16_t unvoiced = 0;
};

class WidthTable {
public:
    static const WidthTable& the();

    const SingleForms& single(std::uint8_t byte) const { return single_[byte]; }
    // Codes without forms share one empty entry.
    const TwoByteForms& twoByte(std::uint8_t lead, std::uint8_t trail) const {
        return rows_[rowOfLead_[lead]][trail];
    }
    // The classes of every code with this lead byte together, so that text whose lead bytes
    // have none that a pass converts is passed over without looking at its codes.
    unsigned classesOfLead(std::uint8_t lead) const { return classesOfLead_[lead]; }

private:
    WidthTable();
    TwoByteForms& entry(std::uint16_t code);

    std::array<SingleForms, 256> single_{};
    std::array<std::uint8_t, 256> rowOfLead_{};
    std::array<std::uint8_t, 256> classesOfLead_{};
    // Row 0 is empty; the others belong to the leads that have codes with forms.
    std::vector<std::array<TwoByteForms, 256>> rows_;
};

}  // namespace qvplat
