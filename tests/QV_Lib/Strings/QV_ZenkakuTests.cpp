#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/Memory/MacMemory.h"
#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/Strings/QV_Zenkaku.h"
#include "Support/ShiftJISText.h"

namespace {

using Conversion = int (*)(const char*, std::string&, int, long*, long*);

struct ConversionCase {
    const char* label;
    std::string text;
    std::string expected;
};

void expectConversions(Conversion convert, const ConversionCase* begin, const ConversionCase* end) {
    for (const ConversionCase* c = begin; c != end; ++c) {
        std::string out = "sentinel";
        EXPECT_EQ(convert(c->text.c_str(), out, 0, nullptr, nullptr), 1) << c->label;
        EXPECT_EQ(hex(out), hex(c->expected)) << c->label;
    }
}

struct SelectionCase {
    const char* label;
    std::string text;
    long start;
    long end;
    long expectedStart;
    long expectedEnd;
};

void expectSelections(Conversion convert, const SelectionCase* begin, const SelectionCase* end) {
    for (const SelectionCase* c = begin; c != end; ++c) {
        std::string out;
        long start = c->start;
        long finish = c->end;
        convert(c->text.c_str(), out, 0, &start, &finish);
        EXPECT_EQ(start, c->expectedStart) << c->label << ": start";
        EXPECT_EQ(finish, c->expectedEnd) << c->label << ": end";
    }
}

}  // namespace

TEST(ZenkakuToHankaku, NarrowsRomanKatakanaAndHiragana) {
    const ConversionCase cases[] = {
        {"letters and digits", sjis("ＡＢＣ１２３"), "ABC123"},
        {"katakana to one byte", sjis("カ"), sjis("ｶ")},
        {"voiced katakana to kana and mark", sjis("ガパ"), sjis("ｶﾞﾊﾟ")},
        {"hiragana to half-width katakana", sjis("かがみ"), sjis("ｶｶﾞﾐ")},
        {"kanji and already narrow text kept", sjis("漢字Ａb ｶ"), sjis("漢字Ab ｶ")},
        {"a full-width sound mark alone", sjis("゛"), sjis("ﾞ")},
    };
    expectConversions(ZenkakuToHankaku, std::begin(cases), std::end(cases));
}

TEST(ZenkakuToHankaku, UnchangedTextLeavesTheOutputAlone) {
    for (const std::string& text : {std::string("ABC"), sjis("漢字ｶﾅ"), std::string()}) {
        std::string out = "sentinel";
        long start = 1;
        long end = 2;
        EXPECT_EQ(ZenkakuToHankaku(text.c_str(), out, 0, &start, &end), 0) << hex(text);
        EXPECT_EQ(out, "sentinel") << hex(text);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 2);
    }
}

TEST(ZenkakuToHankaku, SelectionFollowsItsCharacters) {
    const SelectionCase cases[] = {
        {"after a narrowed kana", sjis("カx"), 0, 2, 0, 1},
        {"after a kana that keeps two bytes", sjis("ガx"), 0, 2, 0, 2},
        {"before any change", sjis("xカ"), 0, 1, 0, 1},
        {"inside a narrowed character", sjis("カ"), 1, 2, 0, 1},
        {"after three narrowed characters", sjis("カカカ"), 0, 6, 0, 3},
        {"between narrowed characters", sjis("カカカ"), 2, 4, 1, 2},
        {"after kanji and a narrowed letter", sjis("漢Ａ漢"), 2, 6, 2, 5},
        {"full-width kana then a half-width mark", sjis("カﾞx"), 0, 3, 0, 2},
        {"voiced kana then a half-width mark", sjis("ガﾞ"), 2, 3, 2, 3},
        {"outside the text", sjis("カカ"), -5, 100, -5, 98},
    };
    expectSelections(ZenkakuToHankaku, std::begin(cases), std::end(cases));
}

TEST(HankakuToZenkaku, WidensRomanAndKatakana) {
    const ConversionCase cases[] = {
        {"letters and digits", "ABC123", sjis("ＡＢＣ１２３")},
        {"kana", sjis("ｶ"), sjis("カ")},
        {"kana and sound mark join", sjis("ｶﾞﾊﾟ"), sjis("ガパ")},
        {"a mark that joins nothing", sjis("ｱﾞ"), sjis("ア゛")},
        {"two-byte text kept", sjis("漢字かなｶ"), sjis("漢字かなカ")},
    };
    expectConversions(HankakuToZenkaku, std::begin(cases), std::end(cases));
}

TEST(HankakuToZenkaku, UnchangedTextIsCopiedToTheOutput) {
    std::string out = "sentinel";
    long start = 0;
    long end = 4;
    std::string text = sjis("漢字");
    EXPECT_EQ(HankakuToZenkaku(text.c_str(), out, 0, &start, &end), 0);
    EXPECT_EQ(hex(out), hex(text));
    EXPECT_EQ(end, 4);
}

TEST(HankakuToZenkaku, SelectionFollowsItsCharacters) {
    const SelectionCase cases[] = {
        {"at the widened kana", sjis("ｶ"), 0, 1, 0, 2},
        {"after a joined pair", sjis("ｶﾞ"), 0, 2, 0, 2},
        {"after two widened kana", sjis("ｱｲ"), 0, 2, 0, 4},
        {"after kanji and a kana", sjis("漢ｶ"), 2, 3, 2, 4},
        {"a mark that joins nothing widens too", sjis("ｱﾞ"), 1, 2, 2, 4},
        {"outside the text", sjis("ｱ"), -1, 7, -1, 8},
        {"saturates at the largest offset", sjis("ｱ"), 0, LONG_MAX, 0, LONG_MAX},
    };
    expectSelections(HankakuToZenkaku, std::begin(cases), std::end(cases));
}

TEST(WidthConversion, SelectionMovesOnlyWhenBothOffsetsAreGiven) {
    std::string text = sjis("ｶx");
    std::string out;
    long offset = 2;
    HankakuToZenkaku(text.c_str(), out, 0, &offset, nullptr);
    EXPECT_EQ(offset, 2);
    HankakuToZenkaku(text.c_str(), out, 0, nullptr, &offset);
    EXPECT_EQ(offset, 2);
    ZenkakuToHankaku(out.c_str(), text, 0, &offset, nullptr);
    EXPECT_EQ(offset, 2);
}

TEST(HankakuToHiragana, WidensThenTurnsKatakanaToHiragana) {
    const ConversionCase cases[] = {
        {"half-width katakana", sjis("ｶﾀｶﾅ"), sjis("かたかな")},
        {"both ends of the two ranges", sjis("ァミムン"), sjis("ぁみむん")},
        {"voiced half-width kana", sjis("ｶﾞｯｺｳ"), sjis("がっこう")},
        {"katakana without hiragana stay", sjis("ヴヵヶｳﾞ"), sjis("ヴヵヶヴ")},
        {"Roman letters widen", "ab", sjis("ａｂ")},
        {"nothing to change still counts", sjis("漢字"), sjis("漢字")},
    };
    expectConversions(HankakuToHiragana, std::begin(cases), std::end(cases));
}

TEST(HankakuToHiragana, SelectionFollowsTheWidening) {
    std::string out;
    long start = 1;
    long end = 3;
    HankakuToHiragana(sjis("ｱｲｳ").c_str(), out, 0, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 6);
}

TEST(WidthConversion, AGivenLengthConvertsExactlyThatManyBytesNulsIncluded) {
    const std::string nul(1, '\0');
    const struct {
        const char* label;
        Conversion convert;
        std::string text;
        std::string expected;
    } cases[] = {
        {"narrowing", ZenkakuToHankaku, sjis("ＡＢ") + nul + sjis("ＣＤ"), "AB" + nul + "CD"},
        {"widening", HankakuToZenkaku, "ab" + nul + "cd", sjis("ａｂ") + nul + sjis("ｃｄ")},
        {"to hiragana", HankakuToHiragana, sjis("ｶ") + nul + sjis("ｶ"),
         sjis("か") + nul + sjis("か")},
        {"a NUL between a kana and its mark", HankakuToZenkaku, sjis("ｶ") + nul + sjis("ﾞ"),
         sjis("カ") + nul + sjis("゛")},
        {"NULs at both ends", ZenkakuToHankaku, nul + sjis("Ａ") + nul, nul + "A" + nul},
        {"only what follows a NUL changes", HankakuToZenkaku, nul + "a", nul + sjis("ａ")},
    };
    for (const auto& c : cases) {
        std::string out = "sentinel";
        EXPECT_EQ(c.convert(c.text.data(), out, static_cast<int>(c.text.size()), nullptr, nullptr),
                  1)
            << c.label;
        EXPECT_EQ(hex(out), hex(c.expected)) << c.label;
    }
}

TEST(WidthConversion, SelectionFollowsItsCharactersPastANul) {
    const std::string text = sjis("ｶ") + '\0' + sjis("ｶ");
    std::string out;
    long start = 2;
    long end = 3;
    HankakuToZenkaku(text.data(), out, static_cast<int>(text.size()), &start, &end);
    EXPECT_EQ(start, 3) << "after the first kana and the NUL";
    EXPECT_EQ(end, 5) << "after both kana";
}

TEST(WidthConversion, LengthCountsBytes) {
    std::string twoLetters = sjis("ＡＢ");
    std::string out;
    EXPECT_EQ(ZenkakuToHankaku(twoLetters.c_str(), out, 2, nullptr, nullptr), 1);
    EXPECT_EQ(out, "A") << "a length of 2 converts the first character only";

    out = "sentinel";
    EXPECT_EQ(HankakuToZenkaku("abc", out, -1, nullptr, nullptr), 0);
    EXPECT_EQ(out, "") << "a negative length is the empty text";
    out = "sentinel";
    EXPECT_EQ(HankakuToZenkaku(nullptr, out, 0, nullptr, nullptr), 0);
    EXPECT_EQ(out, "");
}

TEST(WidthConversion, BrokenCharactersStayAsTheyAre) {
    const struct {
        const char* label;
        std::string text;
        std::string narrowed;
        std::string widened;
    } cases[] = {
        {"first byte at the very end", sjis("Ａ") + "\x82", "A\x82", sjis("Ａ") + "\x82"},
        {"second byte out of range", "\x82\x20" + sjis("ｱ"), "\x82\x20" + sjis("ｱ"),
         "\x82\x20" + sjis("ア")},
        {"a byte no character has",
         "\xFD"
         "a",
         "\xFD"
         "a",
         "\xFD" + sjis("ａ")},
    };
    for (const auto& c : cases) {
        std::string narrowed = c.text;
        ZenkakuToHankaku(c.text.c_str(), narrowed, 0, nullptr, nullptr);
        EXPECT_EQ(hex(narrowed), hex(c.narrowed)) << c.label;
        std::string widened;
        HankakuToZenkaku(c.text.c_str(), widened, 0, nullptr, nullptr);
        EXPECT_EQ(hex(widened), hex(c.widened)) << c.label;
    }
}

TEST(WidthConversion, TheOutputMayHoldTheText) {
    std::string text = sjis("ｶﾅ");
    long start = 0;
    long end = 2;
    EXPECT_EQ(HankakuToZenkaku(text.c_str(), text, 0, &start, &end), 1);
    EXPECT_EQ(hex(text), hex(sjis("カナ")));
    EXPECT_EQ(end, 4);
    EXPECT_EQ(ZenkakuToHankaku(text.c_str(), text, 0, &start, &end), 1);
    EXPECT_EQ(hex(text), hex(sjis("ｶﾅ")));
    EXPECT_EQ(end, 2);
}

namespace {

// Random text of the bytes that meet at the edges: kana of both widths and sound marks, the
// first bytes of katakana and hiragana as first and as second bytes, full-width letters, ASCII
// and kanji; pieces of ASCII below 0x40 only now and then, so pieces are cut far apart.
std::string randomJapanese(std::mt19937& random, std::size_t size, unsigned asciiOneIn) {
    const std::string pieces[] = {sjis("ｶ"),  sjis("ﾞ"),  sjis("ﾟ"),  sjis("ア"), sjis("ム"),
                                  sjis("ヴ"), sjis("か"), sjis("Ａ"), sjis("漢"), "\x83",
                                  "\x82",     "a",        "\x83\x83", "\x81\x83"};
    std::string text;
    while (text.size() < size) {
        text +=
            random() % asciiOneIn == 0 ? std::string(" ") : pieces[random() % std::size(pieces)];
    }
    return text;
}

// Both transliteration passes over the whole text at once, as the platform is asked them.
std::string twoWholePasses(const std::string& text, SInt16 roman, SInt32 romanSources, SInt16 kana,
                           SInt32 kanaSources) {
    Handle original = NewHandle(static_cast<Size>(text.size()));
    Handle romanDone = NewHandle(0);
    std::copy(text.begin(), text.end(), *original);
    EXPECT_EQ(TransliterateText(original, romanDone, roman, romanSources, smCurrentScript), noErr);
    EXPECT_EQ(TransliterateText(romanDone, original, kana, kanaSources, smCurrentScript), noErr);
    std::string result(*original, static_cast<std::size_t>(GetHandleSize(original)));
    DisposeHandle(original);
    DisposeHandle(romanDone);
    return result;
}

// Katakana to hiragana a character at a time.
std::string katakanaAsHiragana(std::string text) {
    for (std::size_t i = 0; i + 1 < text.size();) {
        const unsigned code =
            static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
        if (!shiftjis::isLeadByte(static_cast<unsigned char>(text[i]))) {
            i += 1;
            continue;
        }
        unsigned hiragana = code;
        if (code >= 0x8340 && code <= 0x837E) hiragana = code - 0xA1;
        if (code >= 0x8380 && code <= 0x8393) hiragana = code - 0xA2;
        text[i] = static_cast<char>(hiragana >> 8);
        text[i + 1] = static_cast<char>(hiragana & 0xFF);
        i += 2;
    }
    return text;
}

}  // namespace

// The conversions go a piece at a time; a long text converts as it would in one go.
TEST(WidthConversion, LongTextsConvertAsInTwoWholePasses) {
    std::mt19937 random(7);
    for (unsigned asciiOneIn : {50u, 5000u, 1000000u}) {
        const std::string text = randomJapanese(random, 300 * 1024, asciiOneIn);
        std::string narrowed;
        ZenkakuToHankaku(text.data(), narrowed, static_cast<int>(text.size()), nullptr, nullptr);
        EXPECT_EQ(narrowed, twoWholePasses(text, smTransAscii1, smMaskAscii2, smTransKana1,
                                           smMaskKana2 | smMaskGana2))
            << "narrowing, ASCII one piece in " << asciiOneIn;
        std::string widened;
        HankakuToZenkaku(text.data(), widened, static_cast<int>(text.size()), nullptr, nullptr);
        EXPECT_EQ(widened,
                  twoWholePasses(text, smTransAscii2, smMaskAscii1, smTransKana2, smMaskKana1))
            << "widening, ASCII one piece in " << asciiOneIn;
    }
}

TEST(HankakuToHiragana, IsTheWideningWithItsKatakanaMadeHiragana) {
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomJapanese(random, random() % 40, 8);
        std::string widened;
        long widenedStart = static_cast<long>(random() % (text.size() + 1));
        long widenedEnd = static_cast<long>(text.size());
        long start = widenedStart;
        long end = widenedEnd;
        HankakuToZenkaku(text.c_str(), widened, static_cast<int>(text.size()), &widenedStart,
                         &widenedEnd);
        std::string out;
        HankakuToHiragana(text.c_str(), out, static_cast<int>(text.size()), &start, &end);
        ASSERT_EQ(hex(out), hex(katakanaAsHiragana(widened))) << hex(text);
        EXPECT_EQ(start, widenedStart) << hex(text);
        EXPECT_EQ(end, widenedEnd) << hex(text);
    }
}
