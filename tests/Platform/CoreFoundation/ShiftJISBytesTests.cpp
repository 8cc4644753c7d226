#include "Platform/CoreFoundation/ShiftJISBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftJISBytes, EveryByteHasTheRolesOfItsRange) {
    const struct {
        const char* label;
        unsigned first;
        unsigned last;
        bool lead;
        bool trail;
        bool pictogramLead;
        bool halfWidthKatakana;
    } ranges[] = {
        {"controls, blank, digits and signs", 0x00, 0x3F, false, false, false, false},
        {"ASCII letters and signs", 0x40, 0x7E, false, true, false, false},
        {"DEL", 0x7F, 0x7F, false, false, false, false},
        {"0x80", 0x80, 0x80, false, true, false, false},
        {"leads of punctuation, kana and the first kanji level", 0x81, 0x9F, true, true, false,
         false},
        {"0xA0", 0xA0, 0xA0, false, true, false, false},
        {"half-width katakana", 0xA1, 0xDF, false, true, false, true},
        {"leads of the second kanji level", 0xE0, 0xEF, true, true, false, false},
        {"leads of the user-defined area", 0xF0, 0xF9, true, true, true, false},
        {"leads of the IBM extensions", 0xFA, 0xFC, true, true, false, false},
        {"bytes that no character has", 0xFD, 0xFF, false, false, false, false},
    };
    unsigned next = 0;
    for (const auto& r : ranges) {
        ASSERT_EQ(r.first, next) << r.label << " follows the range before it";
        for (unsigned value = r.first; value <= r.last; ++value) {
            const auto byte = static_cast<unsigned char>(value);
            EXPECT_EQ(shiftjis::isLeadByte(byte), r.lead) << r.label << ": " << value;
            EXPECT_EQ(shiftjis::isTrailByte(byte), r.trail) << r.label << ": " << value;
            EXPECT_EQ(shiftjis::isPictogramLeadByte(byte), r.pictogramLead)
                << r.label << ": " << value;
            EXPECT_EQ(shiftjis::isHalfWidthKatakana(byte), r.halfWidthKatakana)
                << r.label << ": " << value;
        }
        next = r.last + 1;
    }
    EXPECT_EQ(next, 0x100u) << "the ranges cover every byte";
}

}  // namespace
