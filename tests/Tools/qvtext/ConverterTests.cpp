#include "Tools/qvtext/Converter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Support/LabelledCase.h"
#include "Support/Tools/qvtext/CaseName.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Output.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

using namespace std::literals;

constexpr std::string_view kName = "in.txt";

struct Result {
    std::string output;
    std::string error;  // the InputError's message, empty on success
};

Result convertWith(const ConvertSettings& settings, const std::string& input) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    Converter converter(settings, output);
    std::istringstream in(input);
    try {
        converter.convert(in, kName);
        converter.finish();
        output.commit();
        return {out.str(), ""};
    } catch (const InputError& error) {
        return {out.str(), error.what()};
    }
}

std::string convert(Encoding from, Encoding to, const std::string& input,
                    std::size_t chunkSize = kDefaultChunkSize) {
    const Result result = convertWith({.from = from, .to = to, .chunkSize = chunkSize}, input);
    EXPECT_EQ(result.error, "") << "converting from " << nameOf(from) << " to " << nameOf(to);
    return result.output;
}

// Real Japanese text: kanji, kana, half-width katakana, punctuation, and a pictogram code in
// the private-use area that Shift-JIS keeps in its user-defined area.
const std::string kText = "日本語のテキスト、ｶﾀｶﾅ、絵文字の外字 \uE000\n";
// What ISO-2022-JP can hold: no half-width katakana, no user-defined area.
const std::string kJISText = "日本語のテキスト、カタカナ、絵文字 ABC\n二行目\n";

constexpr Encoding kUnicodeAndShiftJIS[] = {Encoding::ShiftJIS, Encoding::MacJapanese,
                                            Encoding::UTF8,     Encoding::UTF16,
                                            Encoding::UTF16BE,  Encoding::UTF16LE};

TEST(Converter, JapaneseTextRoundTripsThroughEveryEncoding) {
    for (const Encoding via : kUnicodeAndShiftJIS) {
        const std::string there = convert(Encoding::UTF8, via, kText);
        EXPECT_EQ(convert(via, Encoding::UTF8, there), kText) << "via " << nameOf(via);
    }
    const std::string jis = convert(Encoding::UTF8, Encoding::ISO2022JP, kJISText);
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::UTF8, jis), kJISText);
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::ShiftJIS, jis),
              convert(Encoding::UTF8, Encoding::ShiftJIS, kJISText));
}

struct BytesCase {
    Encoding encoding;
    std::string bytes;  // of "日本ｶ\uE000A\n", or of "日本A\n" for ISO-2022-JP
};

TEST(Converter, WritesTheExpectedBytesOfEachEncoding) {
    const BytesCase cases[] = {
        {Encoding::ShiftJIS,
         "\x93\xfa\x96\x7b\xb6\xf0\x40"
         "A\n"},
        {Encoding::MacJapanese,
         "\x93\xfa\x96\x7b\xb6\xf0\x40"
         "A\n"},
        {Encoding::UTF16, "\xfe\xff\x65\xe5\x67\x2c\xff\x76\xe0\x00\x00\x41\x00\n"s},
        {Encoding::UTF16BE, "\x65\xe5\x67\x2c\xff\x76\xe0\x00\x00\x41\x00\n"s},
        {Encoding::UTF16LE, "\xe5\x65\x2c\x67\x76\xff\x00\xe0\x41\x00\n\x00"s},
        {Encoding::ISO2022JP, "\x1b$B\x46\x7c\x4b\x5c\x1b(BA\n"},
    };
    for (const BytesCase& c : cases) {
        const std::string text = c.encoding == Encoding::ISO2022JP ? "日本A\n" : "日本ｶ\uE000A\n";
        EXPECT_EQ(convert(Encoding::UTF8, c.encoding, text), c.bytes) << nameOf(c.encoding);
        EXPECT_EQ(convert(c.encoding, Encoding::UTF8, c.bytes), text) << nameOf(c.encoding);
    }
}

// EUC-JP holds the vendor characters of code page 932 (NEC's circled numbers and
// symbols, IBM's kanji) and takes the JIS code points as the other Japanese encodings do.
TEST(Converter, EUCJPKeepsTheVendorCharactersOfShiftJIS) {
    const std::string text = "日本ｶA①㈱髙～\n";
    const std::string euc =
        "\xc6\xfc\xcb\xdc\x8e\xb6"
        "A\xad\xa1\xad\xea\xfc\xe2\xa1\xc1\n";
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::EUCJP, text), euc);
    EXPECT_EQ(convert(Encoding::EUCJP, Encoding::UTF8, euc), text);
    EXPECT_EQ(convert(Encoding::EUCJP, Encoding::ShiftJIS, euc),
              convert(Encoding::UTF8, Encoding::ShiftJIS, text));
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::EUCJP, "〜−—"), "\xa1\xc1\xa1\xdd\xa1\xbd");
    EXPECT_EQ(convert(Encoding::EUCJP, Encoding::UTF8, "\x8f\xb0\xa1"), "丂") << "JIS X 0212";
    const Result bad = convertWith({.from = Encoding::EUCJP, .to = Encoding::UTF8}, "ab\xa4");
    EXPECT_NE(bad.error.find("invalid eucjp input at byte 2"), std::string::npos) << bad.error;
    const Result cut = convertWith({.from = Encoding::EUCJP, .to = Encoding::UTF8},
                                   "ab\xa4"
                                   "c");
    EXPECT_NE(cut.error.find("invalid eucjp input at byte 2"), std::string::npos) << cut.error;
}

// ISO-2022-JP as people's files and mail hold it, read as iconv and nkf read it.
TEST(Converter, ISO2022JPReadsAsPeoplesFilesMeanIt) {
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::ShiftJIS, "\x1b(Ja\\b~\x1b(B\n"), "a\\b~\n")
        << "JIS Roman keeps its bytes";
    for (std::size_t chunk : {1, 3, 64}) {
        EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::UTF8, "\x1b$BF|\nK\\\x1b(B\n", chunk),
                  "日\n本\n")
            << "a two-byte run goes on past a line end, in chunks of " << chunk;
    }
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::UTF8, "\x1b$BF|\n\x1b$BK\\\x1b(B\n"),
              "日\n本\n")
        << "a line end in a two-byte run, then the run named again";
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::UTF8, "\x1b$BF|\r\n\r\nK\\\x1b(B"),
              "日\r\n\r\n本")
        << "several line ends";
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::ISO2022JP, "日\n本\n"),
              "\x1b$BF|\x1b(B\n\x1b$BK\\\x1b(B\n")
        << "written, each line still returns to ASCII";
}

TEST(Converter, ByteOrderMarkOpeningUnicodeInputIsASignatureNotText) {
    EXPECT_EQ(convert(Encoding::UTF16, Encoding::UTF8, "\xff\xfe\xe5\x65"), "日");
    EXPECT_EQ(convert(Encoding::UTF16, Encoding::UTF8, "\xfe\xff\x65\xe5"), "日");
    EXPECT_EQ(convert(Encoding::UTF16, Encoding::UTF8, "\x65\xe5"), "日") << "big-endian";
    EXPECT_EQ(convert(Encoding::UTF16BE, Encoding::UTF8, "\xfe\xff\x65\xe5"), "日");
    EXPECT_EQ(convert(Encoding::UTF16LE, Encoding::UTF8, "\xff\xfe\xe5\x65"), "日");
    // A CSV saved with a signature must not carry it into Shift-JIS, nor anywhere else.
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::ShiftJIS, "\uFEFFa,b\nc,d\n"), "a,b\nc,d\n");
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::ShiftJIS, "\uFEFFa", 1), "a") << "in chunks of 1";
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::UTF8, "a\uFEFF"), "a\uFEFF")
        << "later on U+FEFF is text";
    EXPECT_EQ(convert(Encoding::UTF8, Encoding::UTF16, ""), "") << "no mark without text";
}

TEST(Converter, ByteOrderMarkIsWrittenWhenAskedFor) {
    const auto withMark = [](Encoding to, const std::string& text) {
        return convertWith({.from = Encoding::UTF8, .to = to, .mark = ByteOrderMark::Written}, text)
            .output;
    };
    EXPECT_EQ(withMark(Encoding::UTF8, "a"),
              "\xef\xbb\xbf"
              "a");
    EXPECT_EQ(withMark(Encoding::UTF8, ""), "\xef\xbb\xbf") << "even without text";
    EXPECT_EQ(withMark(Encoding::UTF16LE, "a"),
              "\xff\xfe"
              "a\0"s);
    EXPECT_EQ(withMark(Encoding::UTF16BE, "a"),
              "\xfe\xff\0"
              "a"s);
    EXPECT_EQ(withMark(Encoding::UTF16, "a"),
              "\xfe\xff\0"
              "a"s)
        << "once";
}

// Characters that show no glyph are still characters: each is refused, or replaced where
// it stands, never dropped, and the message names it and its place.
TEST(Converter, DefaultIgnorableCharactersAreNeverDropped) {
    const std::string text = "abc\u200Bdef\u200Bghi";
    for (const Encoding to : {Encoding::ShiftJIS, Encoding::MacJapanese, Encoding::ISO2022JP}) {
        const Result replaced =
            convertWith({.from = Encoding::UTF8, .to = to, .fallback = Fallback::Question}, text);
        EXPECT_EQ(replaced.output, "abc?def?ghi") << nameOf(to);
        const Result refused = convertWith({.from = Encoding::UTF8, .to = to}, text);
        EXPECT_EQ(refused.output, "abc") << nameOf(to);
        EXPECT_NE(refused.error.find("U+200B (E2 80 8B) at byte 3, line 1 "), std::string::npos)
            << refused.error;
    }
    for (const char* ignorable : {"\u00AD", "\u200D", "\u2060", "\uFEFF"}) {
        const Result refused = convertWith({.from = Encoding::UTF8, .to = Encoding::ShiftJIS},
                                           std::string("x") + ignorable + "y");
        EXPECT_EQ(refused.output, "x") << refused.error;
        EXPECT_NE(refused.error, "");
    }
}

TEST(Converter, NulBytesAreTextInEveryEncoding) {
    const std::string text = "a\0日\0"s;
    for (const Encoding via : kUnicodeAndShiftJIS) {
        EXPECT_EQ(convert(via, Encoding::UTF8, convert(Encoding::UTF8, via, text)), text)
            << nameOf(via);
    }
    const std::string jis = convert(Encoding::UTF8, Encoding::ISO2022JP, text);
    EXPECT_EQ(jis, "a\0\x1b$B\x46\x7c\x1b(B\0"s);
    EXPECT_EQ(convert(Encoding::ISO2022JP, Encoding::UTF8, jis), text);
}

// Cutting the input anywhere, and encoding it in pieces, must not show in the output.
TEST(Converter, OutputIsTheSameForEveryChunkSize) {
    for (const Encoding from : {Encoding::ShiftJIS, Encoding::EUCJP, Encoding::UTF8,
                                Encoding::UTF16, Encoding::ISO2022JP}) {
        for (const Encoding to : {Encoding::UTF8, Encoding::ShiftJIS, Encoding::EUCJP,
                                  Encoding::ISO2022JP, Encoding::UTF16}) {
            const std::string input = convert(Encoding::UTF8, from, kJISText);
            const std::string whole = convert(from, to, input);
            for (std::size_t chunk = 1; chunk <= input.size(); ++chunk) {
                ASSERT_EQ(convert(from, to, input, chunk), whole)
                    << nameOf(from) << " to " << nameOf(to) << " in chunks of " << chunk;
            }
        }
    }
}

struct InvalidCase {
    const char* label;
    Encoding from;
    std::string input;
    std::size_t badByte;
    std::string before;  // what converts before it, in UTF-8
    std::string shown;   // the offending bytes, as the message shows them
    int line = 1;
};

class ConverterInvalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(ConverterInvalid, NamesTheFirstBadByteWhereverChunksEnd) {
    const InvalidCase& c = GetParam();
    const std::string expected = std::string(kName) + ": invalid " + std::string(nameOf(c.from)) +
                                 " input at byte " + std::to_string(c.badByte) + ", line " +
                                 std::to_string(c.line) + ": " + c.shown +
                                 " (is it in another encoding? 'qvtext guess' names it)";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, kDefaultChunkSize}) {
        const Result result =
            convertWith({.from = c.from, .to = Encoding::UTF8, .chunkSize = chunk}, c.input);
        EXPECT_EQ(result.error, expected) << c.label << ", chunks of " << chunk;
        EXPECT_EQ(result.output, c.before) << c.label << ", chunks of " << chunk;
    }
}

const std::string kLongPrefix(1000, 'a');

INSTANTIATE_TEST_SUITE_P(
    ByEncoding, ConverterInvalid,
    testing::Values(
        InvalidCase{"sjis bad trail byte", Encoding::ShiftJIS, "ab\x81\x20", 2, "ab", "81 20"},
        InvalidCase{"sjis byte that starts nothing", Encoding::ShiftJIS, "\x93\xfa\x80", 2, "日",
                    "80"},
        InvalidCase{"sjis lead byte at the end", Encoding::ShiftJIS, "\x93\xfa\x93", 2, "日", "93"},
        InvalidCase{"sjis after a long prefix", Encoding::ShiftJIS, kLongPrefix + "\xff", 1000,
                    kLongPrefix, "FF"},
        InvalidCase{"sjis on its third line", Encoding::ShiftJIS, "a\r\nb\nc\xff", 6, "a\r\nb\nc",
                    "FF", 3},
        InvalidCase{"macjapanese", Encoding::MacJapanese, "a\x82", 1, "a", "82"},
        InvalidCase{"utf8 broken sequence", Encoding::UTF8, "a\xc3\xa9\xe6\x41", 3, "aé", "E6"},
        InvalidCase{"utf8 encoded surrogate", Encoding::UTF8, "\xed\xa0\x80", 0, "", "ED A0 80"},
        InvalidCase{"utf8 overlong slash", Encoding::UTF8, "ab\xc0\xaf", 2, "ab", "C0"},
        InvalidCase{"utf8 cut at the end", Encoding::UTF8, "日\xe6\x97", 3, "日", "E6 97"},
        InvalidCase{"utf8 after NUL", Encoding::UTF8, "a\0\xff"s, 2, "a\0"s, "FF"},
        InvalidCase{"utf16 lone low surrogate", Encoding::UTF16BE, "\0a\xdc\x00"s, 2, "a", "DC 00"},
        InvalidCase{"utf16 lone high surrogate", Encoding::UTF16LE,
                    "\x3d\xd8"
                    "a\0"s,
                    0, "", "3D D8"},
        InvalidCase{"utf16 two high surrogates", Encoding::UTF16BE, "\0a\xd8\x3d\xd8\x3d"s, 2, "a",
                    "D8 3D"},
        InvalidCase{"utf16 lone low surrogate amid text", Encoding::UTF16LE,
                    "a\0b\0\x00\xdc"
                    "c\0d\0"s,
                    4, "ab", "00 DC"},
        InvalidCase{"utf16 high surrogate before a letter amid text", Encoding::UTF16BE,
                    "\0a\0b\xd8\x3d\0c\0d"s, 4, "ab", "D8 3D"},
        InvalidCase{"utf16 odd byte at the end", Encoding::UTF16,
                    "\xff\xfe"
                    "a\0b"s,
                    4, "a", "62"},
        InvalidCase{"jis byte outside 7 bits", Encoding::ISO2022JP, "ab\x80", 2, "ab", "80"},
        InvalidCase{"jis space inside kanji", Encoding::ISO2022JP, "\x1b$B\x46\x7c\x46\x20", 5,
                    "日", "46"},
        InvalidCase{"jis line feed inside kanji", Encoding::ISO2022JP, "\x1b$B\x46\x7c\x46\nA", 5,
                    "日", "46"},
        InvalidCase{"jis NUL inside kanji", Encoding::ISO2022JP, "\x1b$B\x46\x7c\0"s, 5, "日",
                    "00"},
        InvalidCase{"jis escape cut at the end", Encoding::ISO2022JP, "a\x1b$", 1, "a", "1B"},
        InvalidCase{"jis two escapes in a row", Encoding::ISO2022JP, "a\x1b$B\x1b(Bb", 4, "a",
                    "1B"},
        InvalidCase{"jis unsupported set", Encoding::ISO2022JP, "a\x1b$(D\x30\x21", 1, "a", "1B"}),
    CaseName());

struct LackingCase {
    const char* label;
    Encoding from;
    std::string input;
    Encoding to;
    std::string message;  // after the file name
};

class ConverterLacking : public testing::TestWithParam<LackingCase> {};

TEST_P(ConverterLacking, NamesTheCharacterAndItsPlace) {
    const LackingCase& c = GetParam();
    for (const std::size_t chunk : {std::size_t{2}, kDefaultChunkSize}) {
        const Result result =
            convertWith({.from = c.from, .to = c.to, .chunkSize = chunk}, c.input);
        EXPECT_EQ(result.error, std::string(kName) + ": " + c.message)
            << c.label << ", chunks of " << chunk;
    }
}

const std::string kManyKana = [] {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "あ";
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    ByEncoding, ConverterLacking,
    testing::Values(
        LackingCase{"half-width katakana in jis", Encoding::UTF8, "日本ｶ", Encoding::ISO2022JP,
                    "character U+FF76 (EF BD B6) at byte 6, line 1 (character 2) cannot be "
                    "represented in jis; --fallback geta, box or question replaces it, or "
                    "'qvtext width --to full' first makes half-width katakana full-width"},
        LackingCase{"pictogram code in jis", Encoding::UTF8, "あ\n\uE000", Encoding::ISO2022JP,
                    "character U+E000 (EE 80 80) at byte 4, line 2 (character 2) cannot be "
                    "represented in jis; --fallback geta, box or question replaces it"},
        LackingCase{"emoji in sjis", Encoding::UTF8, "a😀b", Encoding::ShiftJIS,
                    "character U+1F600 (F0 9F 98 80) at byte 1, line 1 (character 1) cannot be "
                    "represented in sjis; --fallback geta, box or question replaces it"},
        LackingCase{"emoji after a long text in macjapanese", Encoding::UTF8, kManyKana + "😀",
                    Encoding::MacJapanese,
                    "character U+1F600 (F0 9F 98 80) at byte 1800, line 1 (character 600) cannot "
                    "be represented in macjapanese; --fallback geta, box or question replaces it"},
        LackingCase{"emoji after a byte-order mark", Encoding::UTF16,
                    "\xfe\xff\0a\xd8\x3d\xde\x00"s, Encoding::ShiftJIS,
                    "character U+1F600 (D8 3D DE 00) at byte 4, line 1 (character 1) cannot be "
                    "represented in sjis; --fallback geta, box or question replaces it"},
        LackingCase{"katakana behind escapes", Encoding::ISO2022JP,
                    "\x1b$B\x46\x7c\x1b(I\x36\x1b(B", Encoding::ISO2022JP,
                    "character U+FF76 (36) at byte 8, line 1 (character 1) cannot be represented "
                    "in jis; --fallback geta, box or question replaces it, or 'qvtext width --to "
                    "full' first makes half-width katakana full-width"}),
    CaseName());

TEST(Converter, WritesWhatConvertedBeforeALackingCharacter) {
    const Result result = convertWith({.from = Encoding::UTF8, .to = Encoding::ShiftJIS}, "日😀");
    EXPECT_EQ(result.output, "\x93\xfa");
    EXPECT_NE(result.error, "");
}

struct FallbackCase {
    Fallback fallback;
    Encoding to;
    std::string expected;  // of "日本ｶ😀A"
};

TEST(Converter, FallbackReplacesEachLackingCharacter) {
    const FallbackCase cases[] = {
        {Fallback::Geta, Encoding::ShiftJIS,
         "\x93\xfa\x96\x7b\xb6\x81\xac"
         "A"},
        {Fallback::Box, Encoding::ShiftJIS,
         "\x93\xfa\x96\x7b\xb6\x81\xa0"
         "A"},
        {Fallback::Question, Encoding::MacJapanese, "\x93\xfa\x96\x7b\xb6?A"},
        {Fallback::Geta, Encoding::ISO2022JP, "\x1b$B\x46\x7c\x4b\x5c\x22\x2e\x22\x2e\x1b(BA"},
        {Fallback::Box, Encoding::ISO2022JP, "\x1b$B\x46\x7c\x4b\x5c\x22\x22\x22\x22\x1b(BA"},
        {Fallback::Question, Encoding::ISO2022JP, "\x1b$B\x46\x7c\x4b\x5c\x1b(B??A"},
        {Fallback::Geta, Encoding::UTF8, "日本ｶ😀A"},
    };
    for (const FallbackCase& c : cases) {
        const Result result =
            convertWith({.from = Encoding::UTF8, .to = c.to, .fallback = c.fallback}, "日本ｶ😀A");
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.output, c.expected) << nameOf(c.to);
    }
}

TEST(Converter, FallbackCopesWithTextMadeOfLackingCharacters) {
    std::string input;
    for (int i = 0; i < 20000; ++i) input += i % 100 == 0 ? "あ" : "😀";
    const Result result = convertWith(
        {.from = Encoding::UTF8, .to = Encoding::ShiftJIS, .fallback = Fallback::Question}, input);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.output.size(), 20000u + 200u);
    EXPECT_EQ(result.output.substr(0, 4), "\x82\xa0??");
}

TEST(Converter, CountsOffsetsOfEachInputFromItsStart) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    Converter converter({.from = Encoding::UTF8, .to = Encoding::ShiftJIS}, output);
    std::istringstream first("日本語"), second("ab😀");
    converter.convert(first, "first");
    try {
        converter.convert(second, "second");
        ADD_FAILURE() << "expected the emoji to stop the conversion";
    } catch (const InputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "second: character U+1F600 (F0 9F 98 80) at byte 2, line 1 (character 2) cannot "
                  "be represented in sjis; --fallback geta, box or question replaces it");
    }
}

}  // namespace
}  // namespace qvtext
