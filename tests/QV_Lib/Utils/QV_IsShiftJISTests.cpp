#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

std::vector<int> roles(const std::string& text, unsigned long count) {
    std::vector<int> all;
    for (unsigned long offset = 0; offset < count; ++offset) {
        all.push_back(IsShiftJIS(text.c_str(), offset));
    }
    return all;
}

using Roles = std::vector<int>;

}  // namespace

TEST(IsShiftJIS, TellsEachBytesRoleFromTheStart) {
    const struct {
        const char* label;
        std::string text;
        Roles expected;
    } cases[] = {
        {"hiragana then ASCII",
         "\x82\xA0"
         "a",
         {1, 2, 0}},
        {"second bytes that read as ASCII", "\x83\x41\x83\x42", {1, 2, 1, 2}},
        {"first byte from the upper range",
         "\xE0\x40"
         "b",
         {1, 2, 0}},
        {"half-width kana are single", "\xB1\xB2", {0, 0}},
        {"first byte before 7F counts as single",
         "\x82\x7F"
         "a",
         {0, 0, 0}},
        {"first byte before a blank", "\x82 \x82\xA0", {0, 0, 1, 2}},
        {"second byte beyond FC", "\x82\xFD", {0, 0}},
        {"first bytes in a row pair off", "\x81\x81\x81", {1, 2, 0}},
        {"first byte at the end", "a\x82", {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roles(c.text, c.expected.size()), c.expected) << c.label;
    }
}

TEST(IsShiftJIS, FirstBytesReachFCAndFDToFFAreSingle) {
    for (unsigned first = 0xF0; first <= 0xFF; ++first) {
        const std::string text{static_cast<char>(first), '\x40'};
        const Roles expected = first <= 0xFC ? Roles{1, 2} : Roles{0, 0};
        EXPECT_EQ(roles(text, 2), expected) << "first byte 0x" << std::hex << first;
    }
}

TEST(IsShiftJIS, OffsetsAtOrPastTheEndAreSingle) {
    EXPECT_EQ(IsShiftJIS("\x82\xA0", 2), 0);
    EXPECT_EQ(IsShiftJIS("\x82\xA0", 1000000), 0);
    EXPECT_EQ(IsShiftJIS("", 0), 0);
    EXPECT_EQ(IsShiftJIS(nullptr, 0), 0);
}
