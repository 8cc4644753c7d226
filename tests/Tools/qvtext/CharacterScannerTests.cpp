#include "Tools/qvtext/CharacterScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include "Support/Tools/qvtext/CaseName.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

using namespace std::literals;

struct MeasureCase {
    const char* label;
    Encoding encoding;
    std::string bytes;
    std::size_t expected;  // 0: the bytes end inside the character
};

class CharacterScannerMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(CharacterScannerMeasure, MeasuresTheFirstCharacter) {
    const MeasureCase& c = GetParam();
    CharacterScanner scanner(c.encoding);
    EXPECT_EQ(scanner.measure(c.bytes), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    ByEncoding, CharacterScannerMeasure,
    testing::Values(
        MeasureCase{"sjis ASCII", Encoding::ShiftJIS, "A\x93\xfa", 1},
        MeasureCase{"sjis kanji", Encoding::ShiftJIS,
                    "\x93\xfa"
                    "A",
                    2},
        MeasureCase{"sjis trail 0x5C", Encoding::ShiftJIS, "\x95\x5c", 2},
        MeasureCase{"sjis lead alone at the end", Encoding::ShiftJIS, "\x93", 0},
        MeasureCase{"sjis half-width katakana", Encoding::ShiftJIS, "\xb6\x93\xfa", 1},
        MeasureCase{"sjis user-defined area", Encoding::ShiftJIS, "\xf0\x40", 2},
        MeasureCase{"sjis last pictogram lead", Encoding::ShiftJIS, "\xf9\xfc", 2},
        MeasureCase{"sjis last lead", Encoding::ShiftJIS, "\xfc\x40", 2},
        MeasureCase{"sjis byte that starts nothing", Encoding::ShiftJIS, "\x80\x40", 1},
        MeasureCase{"sjis FD starts nothing", Encoding::ShiftJIS, "\xfd\x40", 1},
        MeasureCase{"sjis FF starts nothing", Encoding::ShiftJIS, "\xff\x40", 1},
        MeasureCase{"macjapanese like sjis", Encoding::MacJapanese, "\x82", 0},
        MeasureCase{"utf8 ASCII", Encoding::UTF8, "a\xe6\x97\xa5", 1},
        MeasureCase{"utf8 two bytes", Encoding::UTF8, "\xc3\xa9", 2},
        MeasureCase{"utf8 three bytes", Encoding::UTF8, "\xe6\x97\xa5", 3},
        MeasureCase{"utf8 four bytes", Encoding::UTF8, "\xf0\x9f\x98\x80", 4},
        MeasureCase{"utf8 cut inside", Encoding::UTF8, "\xf0\x9f\x98", 0},
        MeasureCase{"utf8 sequence broken by ASCII", Encoding::UTF8, "\xe6\x41", 1},
        MeasureCase{"utf8 stray continuation", Encoding::UTF8, "\x97\x41", 1},
        MeasureCase{"utf8 byte that starts nothing", Encoding::UTF8, "\xff", 1},
        MeasureCase{"utf16be unit", Encoding::UTF16BE, "\x65\xe5", 2},
        MeasureCase{"utf16be odd byte", Encoding::UTF16BE, "\x65", 0},
        MeasureCase{"utf16be pair", Encoding::UTF16BE, "\xd8\x3d\xde\x00"s, 4},
        MeasureCase{"utf16be high surrogate at the end", Encoding::UTF16BE, "\xd8\x3d\xde", 0},
        MeasureCase{"utf16be lone high surrogate", Encoding::UTF16BE, "\xd8\x3d\x00\x41"s, 2},
        MeasureCase{"utf16le pair", Encoding::UTF16LE, "\x3d\xd8\x00\xde"s, 4},
        MeasureCase{"utf16 byte-order mark", Encoding::UTF16, "\xff\xfe\x41\x00"s, 2},
        MeasureCase{"jis escape to kanji", Encoding::ISO2022JP, "\x1b$B\x46\x7c", 3},
        MeasureCase{"jis escape to JIS X 0212", Encoding::ISO2022JP, "\x1b$(D", 4},
        MeasureCase{"jis escape cut inside", Encoding::ISO2022JP, "\x1b$", 0},
        MeasureCase{"jis escape with too many intermediates", Encoding::ISO2022JP, "\x1b((((B", 1},
        MeasureCase{"jis escape without final", Encoding::ISO2022JP, "\x1b(\n", 1},
        MeasureCase{"jis ASCII", Encoding::ISO2022JP, "FA", 1}),
    CaseName());

// Steps over `bytes` and returns the scanner.
CharacterScanner scanned(Encoding encoding, std::string_view bytes) {
    CharacterScanner scanner(encoding);
    EXPECT_EQ(scanner.advanceOverWhole(bytes), bytes.size());
    return scanner;
}

TEST(CharacterScanner, KanjiShiftPairsBytesAndIsCarried) {
    const CharacterScanner scanner = scanned(Encoding::ISO2022JP, "\x1b$B\x46\x7c");
    EXPECT_EQ(scanner.shiftSequence(), "\x1b$B");
    EXPECT_TRUE(scanner.inDoubleByteShift());
    EXPECT_EQ(scanner.measure("\x4b\x5c"), 2u);
    EXPECT_EQ(scanner.measure("\x4b"), 0u);
}

TEST(CharacterScanner, LineEndKeepsTheShift) {
    EXPECT_EQ(scanned(Encoding::ISO2022JP, "\x1b$B\x46\x7c\n").shiftSequence(), "\x1b$B");
    EXPECT_EQ(scanned(Encoding::ISO2022JP, "\x1b$B\x46\x7c\r").shiftSequence(), "\x1b$B");
    EXPECT_EQ(scanned(Encoding::ISO2022JP, "\x1b(I\x36\n").shiftSequence(), "\x1b(I");
    EXPECT_EQ(scanned(Encoding::ISO2022JP, "\x1b(J\\\n").shiftSequence(), "\x1b(J");
}

TEST(CharacterScanner, PrefixBeforeAnEscapeIsTheEscapeJustPassed) {
    const CharacterScanner afterEscape = scanned(Encoding::ISO2022JP, "\x1b$B");
    EXPECT_EQ(afterEscape.prefixFor("\x46\x7c"), "\x1b$B");
    EXPECT_EQ(afterEscape.prefixFor("\x1b(B"), "\x1b$B") << "so two escapes in a row show";
    const CharacterScanner afterText = scanned(Encoding::ISO2022JP, "\x1b$B\x46\x7c");
    EXPECT_EQ(afterText.prefixFor("\x1b(B"), "") << "an escape after text needs nothing";
}

TEST(CharacterScanner, DesignationOutsideG0KeepsTheShift) {
    EXPECT_EQ(scanned(Encoding::ISO2022JP, "\x1b$B\x1b$)C").shiftSequence(), "\x1b$B");
}

TEST(CharacterScanner, ByteOrderMarkSetsByteOrderOnlyAtTheStart) {
    CharacterScanner scanner(Encoding::UTF16);
    EXPECT_TRUE(scanner.isByteOrderMark("\xff\xfe"));
    scanner.advance("\xff\xfe");
    EXPECT_TRUE(scanner.littleEndian());
    EXPECT_FALSE(scanner.isByteOrderMark("\xfe\xff")) << "a later U+FEFF is text";
    EXPECT_EQ(scanner.unitAt("\x41\x00"sv, 0), u'A');

    CharacterScanner withoutMark(Encoding::UTF16);
    withoutMark.advance("\x00\x41"sv);
    EXPECT_FALSE(withoutMark.littleEndian()) << "big-endian without a mark";
    EXPECT_TRUE(CharacterScanner(Encoding::UTF16BE).isByteOrderMark("\xfe\xff"));
    EXPECT_FALSE(CharacterScanner(Encoding::UTF16BE).isByteOrderMark("\xff\xfe"))
        << "U+FFFE is no mark of big-endian text";
    EXPECT_TRUE(CharacterScanner(Encoding::UTF8).isByteOrderMark("\xef\xbb\xbf"));
}

}  // namespace
}  // namespace qvtext
