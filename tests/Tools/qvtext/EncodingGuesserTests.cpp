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

// Whatever the chunks, the guess is the same: each reading carries its state across them.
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
                  "Shift-JIS (sjis) or EUC-JP (eucjp) or UTF-8 (utf8) or ISO-2022-JP (jis), "
                  "CR LF (ambiguous: ASCII only, read alike by each)"},
        GuessCase{"empty", "",
                  "Shift-JIS (sjis) or EUC-JP (eucjp) or UTF-8 (utf8) or ISO-2022-JP (jis), "
                  "none (ambiguous: no text)"},
        GuessCase{"two bytes three ways: ﾃｽ, ý or 箪", "\xc3\xbd\n",
                  "UTF-8 (utf8) or Shift-JIS (sjis) or EUC-JP (eucjp), LF "
                  "(ambiguous: too little non-ASCII text to tell)"},
        GuessCase{"euc-jp that reads as shift-jis too", encoded(Encoding::EUCJP, "です\n"),
                  "EUC-JP (eucjp), LF"},
        GuessCase{"euc-jp", encoded(Encoding::EUCJP, kJapanese), "EUC-JP (eucjp), CR LF"},
        GuessCase{"utf-16le kana without ASCII", encoded(Encoding::UTF16LE, "でんわちょう"),
                  "UTF-16LE without byte-order mark (utf16le), none"},
        // Whether UTF-16 looks like text is judged unit by unit, wherever the chunks end:
        // 64 units of kanji alone are enough to tell it is not.
        GuessCase{"utf-16le opening with 64 kanji",
                  encoded(Encoding::UTF16LE,
                          [] {
                              std::string text;
                              for (int i = 0; i < 64; ++i) text += "日";
                              return text + std::string(200, 'a');
                          }()),
                  "binary or unknown (no encoding reads past byte 129)"},
        GuessCase{"iso-2022-jp past a line end", "\x1b$BF|\nK\\\x1b(B\n", "ISO-2022-JP (jis), LF"},
        GuessCase{"utf-8 that reads as shift-jis too",
                  "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x96\x87", "UTF-8 (utf8), none"},
        GuessCase{"lone CRs", "a\rb\r",
                  "Shift-JIS (sjis) or EUC-JP (eucjp) or UTF-8 (utf8) or ISO-2022-JP (jis), "
                  "CR (ambiguous: ASCII only, read alike by each)"},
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
    Encoding encoding;
    std::string bytes;
    std::optional<std::uint64_t> badOffset;
};

// A reading fits only where convert takes the same bytes, and stops where convert would.
TEST(CandidateReading, FailsWhereConvertWould) {
    const BadCase cases[] = {
        {"sjis byte that starts nothing", Encoding::ShiftJIS, "ab\x80", 2},
        {"sjis second byte out of range", Encoding::ShiftJIS, "a\x82\x7f", 1},
        {"sjis first byte at the end", Encoding::ShiftJIS, "\x82\xa0\x82", 2},
        {"sjis NUL", Encoding::ShiftJIS, "a\0b"s, 1},
        {"eucjp lead byte before ASCII", Encoding::EUCJP,
         "a\xa4"
         "b",
         1},
        {"eucjp shift-jis hiragana", Encoding::EUCJP, "\x82\xa0", 1},
        {"utf8 overlong slash", Encoding::UTF8, "a\xc0\xaf", 1},
        {"utf8 surrogate", Encoding::UTF8, "ab\xed\xa0\x80", 2},
        {"utf8 cut at the end", Encoding::UTF8, "\xe6\x97\xa5\xe6\x97", 3},
        {"jis eighth bit", Encoding::ISO2022JP, "ab\xa4", 2},
        {"jis half a kanji at the end", Encoding::ISO2022JP, "\x1b$B\x46", 3},
        {"utf16 lone low surrogate", Encoding::UTF16BE, "\0a\xdc\x00"s, 2},
        {"utf16 odd byte at the end", Encoding::UTF16BE, "\0a\0"s, 2},
        {"utf16 U+0000", Encoding::UTF16BE, "\0a\0\0"s, 2},
        {"utf16 bytes in no text range", Encoding::UTF16BE, "\x65\xe5\x67\x2c", std::nullopt},
    };
    for (const BadCase& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, c.bytes.size()}) {
            CandidateReading reading(c.encoding);
            for (std::size_t at = 0; at < c.bytes.size(); at += chunk) {
                reading.feed(std::string_view(c.bytes).substr(at, chunk));
            }
            reading.end();
            EXPECT_FALSE(reading.fits()) << c.label;
            EXPECT_EQ(reading.badOffset(), c.badOffset) << c.label << ", chunks of " << chunk;
        }
    }
}

// The reading convert would take costs least: the model knows Japanese text.
TEST(CandidateReading, JapaneseTextCostsLessThanTheSameBytesReadOtherwise) {
    const auto cost = [](Encoding encoding, const std::string& bytes) {
        CandidateReading reading(encoding);
        reading.feed(bytes);
        reading.end();
        EXPECT_TRUE(reading.fits()) << nameOf(encoding);
        return reading.cost();
    };
    const std::string euc = encoded(Encoding::EUCJP, "です");  // ､ﾇ､ｹ in Shift-JIS
    EXPECT_LT(cost(Encoding::EUCJP, euc), cost(Encoding::ShiftJIS, euc));
    const std::string utf8 = "日本";  // 譌･譛ｬ in Shift-JIS
    EXPECT_LT(cost(Encoding::UTF8, utf8), cost(Encoding::ShiftJIS, utf8));
    const std::string sjis = encoded(Encoding::ShiftJIS, "ｶﾞｸｾ");  // 2 kanji in EUC-JP
    EXPECT_LT(cost(Encoding::ShiftJIS, sjis), cost(Encoding::EUCJP, sjis));
}

}  // namespace
}  // namespace qvtext
