#include "Tools/qvtext/EncodingGuesser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Support/Tools/qvtext/CaseName.h"
#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/GuessCommand.h"
#include "Tools/qvtext/Output.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

using namespace std::literals;

std::string encoded(Encoding to, const std::string& utf8) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    Converter converter({.from = Encoding::UTF8, .to = to}, output);
    std::istringstream in(utf8);
    converter.convert(in, "sample");
    converter.finish();
    output.commit();
    return out.str();
}

std::string guessed(std::string_view bytes, std::size_t chunk) {
    EncodingGuesser guesser;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) guesser.feed(bytes.substr(at, chunk));
    return describe(guesser.guess());
}

const std::string kJapanese = "電話帳のデータ、ｶﾀｶﾅも含む\r\n二行目\r\n";
const std::string kPlain = "日本語のテキスト\n";  // what ISO-2022-JP holds

struct GuessCase {
    const char* label;
    std::string bytes;
    std::string expected;
};

class EncodingGuesserCases : public testing::TestWithParam<GuessCase> {};

// Whatever the chunks, the guess is the same: each check carries its state across them.
TEST_P(EncodingGuesserCases, NamesEncodingAndLineEndsWhereverChunksEnd) {
    const GuessCase& c = GetParam();
    for (std::size_t chunk = 1; chunk <= std::max<std::size_t>(c.bytes.size(), 1); ++chunk) {
        ASSERT_EQ(guessed(c.bytes, chunk), c.expected) << c.label << ", chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EncodingGuesserCases,
    testing::Values(
        GuessCase{"shift-jis", encoded(Encoding::ShiftJIS, kJapanese), "Shift-JIS (sjis), CR LF"},
        GuessCase{"shift-jis pictograms", "\xf0\x40\xf0\x41 \x82\xa0\n", "Shift-JIS (sjis), LF"},
        GuessCase{"utf-8", kJapanese, "UTF-8 (utf8), CR LF"},
        GuessCase{"utf-8 with a mark", "\xef\xbb\xbf" + kPlain,
                  "UTF-8 with byte-order mark (utf8), LF"},
        GuessCase{"iso-2022-jp", encoded(Encoding::ISO2022JP, kPlain), "ISO-2022-JP (jis), LF"},
        GuessCase{"utf-16 with a big-endian mark", encoded(Encoding::UTF16, kJapanese),
                  "UTF-16BE with byte-order mark (utf16), CR LF"},
        GuessCase{"utf-16 with a little-endian mark",
                  "\xff\xfe" + encoded(Encoding::UTF16LE, kPlain),
                  "UTF-16LE with byte-order mark (utf16), LF"},
        GuessCase{"utf-16be by its zero bytes", encoded(Encoding::UTF16BE, "Tel: 090\r" + kPlain),
                  "UTF-16BE without byte-order mark (utf16be), mixed (1 LF, 1 CR)"},
        GuessCase{"utf-16le by its zero bytes", encoded(Encoding::UTF16LE, kJapanese),
                  "UTF-16LE without byte-order mark (utf16le), CR LF"},
        GuessCase{"ascii", "name,tel\r\nsato,090\r\n",
                  "Shift-JIS (sjis) or UTF-8 (utf8) or ISO-2022-JP (jis), CR LF "
                  "(ambiguous: ASCII only, read alike by each)"},
        GuessCase{"empty", "",
                  "Shift-JIS (sjis) or UTF-8 (utf8) or ISO-2022-JP (jis), none "
                  "(ambiguous: no text)"},
        GuessCase{"two bytes both ways: ﾃｽ or ý", "\xc3\xbd\n",
                  "Shift-JIS (sjis) or UTF-8 (utf8), LF "
                  "(ambiguous: too little non-ASCII text to tell)"},
        GuessCase{"utf-8 that reads as shift-jis too",
                  "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x96\x87", "UTF-8 (utf8), none"},
        GuessCase{"lone CRs", "a\rb\r",
                  "Shift-JIS (sjis) or UTF-8 (utf8) or ISO-2022-JP (jis), CR "
                  "(ambiguous: ASCII only, read alike by each)"},
        GuessCase{"mixed line ends", "\x82\xa0\r\n\x82\xa2\n\x82\xa4\r\n\x82\xa6\r",
                  "Shift-JIS (sjis), mixed (2 CR LF, 1 LF, 1 CR)"},
        GuessCase{"binary",
                  "\x7f"
                  "ELF\x02\x01\x01\0\0\0\0\xff"s,
                  "binary or unknown (no encoding reads past byte 8)"},
        GuessCase{"a mark that the rest belies", "\xff\xfe\x00\xd8"s,
                  "binary or unknown (no encoding reads past byte 2)"}),
    CaseName());

struct BadCase {
    const char* label;
    std::string bytes;
    std::uint64_t badOffset;
};

template <typename Check>
Evidence checked(Check check, std::string_view bytes) {
    check.feed(bytes);
    check.end();
    return check.evidence();
}

void expectBad(const Evidence& evidence, const BadCase& c) {
    EXPECT_FALSE(evidence.fits) << c.label;
    EXPECT_EQ(evidence.badOffset.value_or(~0ull), c.badOffset) << c.label;
}

TEST(EncodingChecks, ShiftJISFailsWhereACharacterIsMalformed) {
    for (const BadCase& c :
         {BadCase{"byte that starts nothing", "ab\x80", 2},
          BadCase{"FD starts nothing", "ab\xfd\x40", 2}, BadCase{"FF starts nothing", "\xff", 0},
          BadCase{"second byte out of range", "a\x82\x7f", 1},
          BadCase{"first byte at the end", "\x82\xa0\x82", 2}, BadCase{"NUL", "a\0b"s, 1}}) {
        expectBad(checked(ShiftJISCheck(), c.bytes), c);
    }
}

TEST(EncodingChecks, ShiftJISTakesLeadBytesUpToFCWithPictogramsAsCommonText) {
    const Evidence pictograms = checked(ShiftJISCheck(), "\xf0\x40\xf9\xfc");
    EXPECT_TRUE(pictograms.fits);
    EXPECT_EQ(pictograms.support, 2u) << "the carriers' pictograms are common text";
    const Evidence extensions = checked(ShiftJISCheck(), "\xfa\x40\xfc\xfc");
    EXPECT_TRUE(extensions.fits);
    EXPECT_EQ(extensions.support, 0u) << "the IBM extensions alone are not";
}

TEST(EncodingChecks, UTF8FailsAtTheSequenceThatIsNotWellFormed) {
    for (const BadCase& c : {BadCase{"overlong slash", "a\xc0\xaf", 1},
                             BadCase{"overlong three bytes", "\xe0\x80\xaf", 0},
                             BadCase{"surrogate", "ab\xed\xa0\x80", 2},
                             BadCase{"past U+10FFFF", "\xf4\x90\x80\x80", 0},
                             BadCase{"stray continuation", "a\x80", 1},
                             BadCase{"cut at the end", "\xe6\x97\xa5\xe6\x97", 3}}) {
        expectBad(checked(UTF8Check(), c.bytes), c);
    }
}

TEST(EncodingChecks, ISO2022JPFailsOutsideItsSevenBitsAndEscapes) {
    for (const BadCase& c :
         {BadCase{"eighth bit", "ab\xa4", 2}, BadCase{"unknown designation", "a\x1b$(D", 1},
          BadCase{"two escapes in a row", "\x1b$B\x1b(B", 3},
          BadCase{"space inside kanji", "\x1b$B\x46\x7c\x46 ", 5},
          BadCase{"half a kanji at the end", "\x1b$B\x46", 3}}) {
        expectBad(checked(ISO2022JPCheck(), c.bytes), c);
    }
}

TEST(EncodingChecks, UTF16FailsAtUnpairedSurrogatesOddBytesAndNul) {
    using Order = UTF16Check::Order;
    for (const BadCase& c :
         {BadCase{"lone low surrogate", "\0a\xdc\x00"s, 2},
          BadCase{"high surrogate without its pair", "\xd8\x3d\0a"s, 0},
          BadCase{"odd byte at the end", "\0a\0"s, 2}, BadCase{"U+0000", "\0a\0\0"s, 2},
          BadCase{"a mark in the other order", "\0a\xff\xfe"s, 2}}) {
        expectBad(checked(UTF16Check(Order::BigEndian), c.bytes), c);
    }
    const Evidence noPattern = checked(UTF16Check(Order::BigEndian), "\x65\xe5\x67\x2c");
    EXPECT_FALSE(noPattern.fits) << "without zero high bytes nothing says UTF-16";
    EXPECT_FALSE(noPattern.badOffset);
}

}  // namespace
}  // namespace qvtext
