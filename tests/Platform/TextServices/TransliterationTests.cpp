#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/Memory/MacMemory.h"
#include "Platform/TextServices/TextServices.h"
#include "Support/ShiftJISText.h"

namespace {

class Block {
public:
    explicit Block(const std::string& bytes) : handle_(NewHandle(static_cast<Size>(bytes.size()))) {
        std::memcpy(*handle_, bytes.data(), bytes.size());
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { DisposeHandle(handle_); }
    Handle get() const { return handle_; }
    std::string bytes() const {
        return std::string(*handle_, static_cast<std::size_t>(GetHandleSize(handle_)));
    }

private:
    Handle handle_;
};

struct Result {
    OSErr status;
    std::string bytes;
};

Result transliterate(const std::string& text, SInt16 target, SInt32 mask,
                     ScriptCode script = smCurrentScript) {
    Block source(text);
    Block destination("sentinel");
    OSErr status = TransliterateText(source.get(), destination.get(), target, mask, script);
    return {status, destination.bytes()};
}

struct Case {
    const char* label;
    std::string from;
    std::string to;
};

void expectConversions(const Case* begin, const Case* end, SInt16 target, SInt32 mask) {
    for (const Case* c = begin; c != end; ++c) {
        Result result = transliterate(c->from, target, mask);
        EXPECT_EQ(result.status, noErr) << c->label;
        EXPECT_EQ(hex(result.bytes), hex(c->to)) << c->label;
    }
}

}  // namespace

TEST(TransliterateText, FullWidthRomanToOneByte) {
    const Case cases[] = {
        {"letters and digits ＡＢＣ１２３", "\x82\x60\x82\x61\x82\x62\x82\x50\x82\x51\x82\x52",
         "ABC123"},
        {"lower-case ａｚ", "\x82\x81\x82\x9A", "az"},
        {"signs ！＃－～＼", "\x81\x49\x81\x94\x81\x7C\x81\x60\x81\x5F", "!#-~\\"},
        {"ideographic space", "\x81\x40", " "},
        {"closing quotation marks ’”", "\x81\x66\x81\x68", "'\""},
        {"IBM full-width apostrophe ＇", "\xFA\x56", "'"},
        {"katakana and kanji stay (カ日)", "\x83\x4A\x93\xFA", "\x83\x4A\x93\xFA"},
        {"ASCII stays", "abc", "abc"},
        {"empty text", "", ""},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransAscii1, smMaskAscii2);
}

TEST(TransliterateText, OneByteRomanToFullWidth) {
    const Case cases[] = {
        {"letters, digits and space", "Az 9", "\x82\x60\x82\x9A\x81\x40\x82\x58"},
        {"backslash, tilde, apostrophe, quote", "\\~'\"", "\x81\x5F\x81\x60\x81\x66\x81\x68"},
        {"half-width katakana stay", "\xB6", "\xB6"},
        {"control characters stay", "\t\r\n", "\t\r\n"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransAscii2, smMaskAscii1);
}

TEST(TransliterateText, KanaToHalfWidthSplitsTheSoundMarks) {
    const Case cases[] = {
        {"カ becomes ｶ", "\x83\x4A", "\xB6"},
        {"ガ becomes ｶﾞ", "\x83\x4B", "\xB6\xDE"},
        {"パ becomes ﾊﾟ", "\x83\x70", "\xCA\xDF"},
        {"ヴ becomes ｳﾞ", "\x83\x94", "\xB3\xDE"},
        {"hiragana か becomes ｶ", "\x82\xA9", "\xB6"},
        {"hiragana ぽ becomes ﾎﾟ", "\x82\xDB", "\xCE\xDF"},
        {"punctuation 。「」、・ー゛゜",
         "\x81\x42\x81\x75\x81\x76\x81\x41\x81\x45\x81\x5B\x81\x4A\x81\x4B",
         "\xA1\xA2\xA3\xA4\xA5\xB0\xDE\xDF"},
        {"ヵ and ヶ have no half-width form", "\x83\x95\x83\x96", "\x83\x95\x83\x96"},
        {"full-width Roman stays", "\x82\x60", "\x82\x60"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransKana1, smMaskKana2 | smMaskGana2);
}

TEST(TransliterateText, HalfWidthKanaToFullWidthJoinsTheSoundMarks) {
    const Case cases[] = {
        {"ｶ becomes カ", "\xB6", "\x83\x4A"},
        {"ｶﾞ becomes ガ", "\xB6\xDE", "\x83\x4B"},
        {"ﾊﾟ becomes パ", "\xCA\xDF", "\x83\x70"},
        {"ｳﾞ becomes ヴ", "\xB3\xDE", "\x83\x94"},
        {"ｱﾞ has no voiced form: ア゛", "\xB1\xDE", "\x83\x41\x81\x4A"},
        {"ｶﾟ has no semi-voiced form: カ゜", "\xB6\xDF", "\x83\x4A\x81\x4B"},
        {"a lone ﾞ becomes ゛", "\xDE", "\x81\x4A"},
        {"ﾞ at the start stays a mark", "\xDE\xB6", "\x81\x4A\x83\x4A"},
        {"ｯ and ｰ", "\xAF\xB0", "\x83\x62\x81\x5B"},
        {"ASCII stays", "ka", "ka"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransKana2, smMaskKana1);
}

TEST(TransliterateText, KanaToHiragana) {
    const Case cases[] = {
        {"katakana カナ", "\x83\x4A\x83\x69", "\x82\xA9\x82\xC8"},
        {"half-width ｶﾞ becomes が", "\xB6\xDE", "\x82\xAA"},
        {"ヴ has no hiragana and stays", "\x83\x94", "\x83\x94"},
        {"ー is shared and stays", "\x81\x5B", "\x81\x5B"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransGana2, smMaskKana1 | smMaskKana2);
}

TEST(TransliterateText, HiraganaToKatakana) {
    const Case cases[] = {
        {"かな", "\x82\xA9\x82\xC8", "\x83\x4A\x83\x69"},
        {"ゝ becomes ヽ", "\x81\x54", "\x81\x52"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransKana2, smMaskGana2);
}

TEST(TransliterateText, ConvertsOnlyTheClassesInTheMask) {
    // ＡカかｶA through each target with a mask that leaves out the class it would convert.
    std::string mixed =
        "\x82\x60\x83\x4A\x82\xA9\xB6"
        "A";
    const struct {
        const char* label;
        SInt16 target;
        SInt32 mask;
        std::string expected;
    } cases[] = {
        {"to one byte, katakana only", smTransKana1, smMaskKana2,
         "\x82\x60\xB6\x82\xA9\xB6"
         "A"},
        {"to one byte, everything", smTransAscii1, smMaskAll,
         "A\x83\x4A\x82\xA9\xB6"
         "A"},
        {"Roman mask takes both widths", smTransAscii2, smMaskAscii,
         "\x82\x60\x83\x4A\x82\xA9\xB6\x82\x60"},
        {"native mask takes every kana", smTransKana2, smMaskNative,
         "\x82\x60\x83\x4A\x83\x4A\x83\x4A"
         "A"},
        {"no class at all", smTransKana1, 0, mixed},
    };
    for (const auto& c : cases) {
        Result result = transliterate(mixed, c.target, c.mask);
        EXPECT_EQ(result.status, noErr) << c.label;
        EXPECT_EQ(hex(result.bytes), hex(c.expected)) << c.label;
    }
}

TEST(TransliterateText, CaseModifiersChangeRomanLettersOfBothWidthsButNoTrailByte) {
    // ａB, then ャ whose trail byte 0x61 reads as 'a'.
    std::string text =
        "\x82\x81"
        "B\x83\x61";
    const struct {
        const char* label;
        SInt16 target;
        std::string expected;
    } cases[] = {
        {"upper case only", static_cast<SInt16>(smTransCase | smTransUpper),
         "\x82\x60"
         "B\x83\x61"},
        {"lower case only", static_cast<SInt16>(smTransCase | smTransLower),
         "\x82\x81"
         "b\x83\x61"},
        {"to one byte and upper case", static_cast<SInt16>(smTransAscii1 | smTransUpper),
         "AB\x83\x61"},
        {"case target without modifier", smTransCase, text},
    };
    for (const auto& c : cases) {
        Result result = transliterate(text, c.target, smMaskAll);
        EXPECT_EQ(result.status, noErr) << c.label;
        EXPECT_EQ(hex(result.bytes), hex(c.expected)) << c.label;
    }
}

TEST(TransliterateText, CopiesBrokenCharactersUnchanged) {
    const Case cases[] = {
        {"lead byte at the very end", "\x82\x60\x82", "A\x82"},
        {"second byte out of range", "\x82\x0D\x82\x60",
         "\x82\x0D"
         "A"},
        {"NUL bytes", std::string("\0\x82\x60\0", 4), std::string("\0A\0", 3)},
        {"bytes without a character", "\x80\xA0\xFD\xFF", "\x80\xA0\xFD\xFF"},
    };
    expectConversions(std::begin(cases), std::end(cases), smTransAscii1, smMaskAll);
}

TEST(TransliterateText, SourceAndDestinationMayBeOneHandle) {
    Block block("\xB6\xDE\xCA\xDF");
    ASSERT_EQ(
        TransliterateText(block.get(), block.get(), smTransKana2, smMaskKana1, smSystemScript),
        noErr);
    EXPECT_EQ(hex(block.bytes()), hex("\x83\x4B\x83\x70"));
}

TEST(TransliterateText, RefusesWhatItCannotDoAndLeavesTheDestination) {
    const struct {
        const char* label;
        SInt16 target;
        ScriptCode script;
    } cases[] = {
        {"romanization to native", smTransNative, smSystemScript},
        {"Hangul target", smTransHangul2, smSystemScript},
        {"unavailable script", smTransAscii1, smKorean},
        {"Roman script has one width", smTransAscii2, smRoman},
    };
    for (const auto& c : cases) {
        Result result = transliterate("\x82\x60", c.target, smMaskAll, c.script);
        EXPECT_EQ(result.status, paramErr) << c.label;
        EXPECT_EQ(result.bytes, "sentinel") << c.label;
    }
    Block block("x");
    EXPECT_EQ(TransliterateText(nullptr, block.get(), smTransAscii1, smMaskAll, smSystemScript),
              paramErr);
    EXPECT_EQ(TransliterateText(block.get(), nullptr, smTransAscii1, smMaskAll, smSystemScript),
              paramErr);
}

TEST(TransliterateText, RomanScriptChangesCaseOnly) {
    Result result = transliterate("ab\x82", static_cast<SInt16>(smTransAscii | smTransUpper),
                                  smMaskAll, smRoman);
    EXPECT_EQ(result.status, noErr);
    EXPECT_EQ(hex(result.bytes), hex("AB\x82"));
}

TEST(TransliterateText, RoundTripsEveryHalfWidthCharacter) {
    std::string half;
    for (int byte = 0x20; byte <= 0x7E; ++byte) half += static_cast<char>(byte);
    for (int byte = 0xA1; byte <= 0xDF; ++byte) half += static_cast<char>(byte);
    Result full = transliterate(half, smTransAscii2, smMaskAscii1);
    full = transliterate(full.bytes, smTransKana2, smMaskKana1);
    // The marks follow ﾝ and each other, which they do not join, so every byte doubles.
    EXPECT_EQ(full.bytes.size(), 2 * half.size());
    Result back = transliterate(full.bytes, smTransAscii1, smMaskAscii2);
    back = transliterate(back.bytes, smTransKana1, smMaskKana2);
    EXPECT_EQ(hex(back.bytes), hex(half));
}

TEST(TransliterateText, EveryKanaComesBackFromHalfWidth) {
    const struct {
        const char* label;
        unsigned first;
        unsigned last;
        SInt32 narrowMask;
        SInt16 widenTarget;
        int withHalfForm;
    } rows[] = {
        // All but ヮヰヱヵヶ, and all but ゎゐゑ.
        {"katakana", 0x8340, 0x8396, smMaskKana2, smTransKana2, 81},
        {"hiragana", 0x829F, 0x82F1, smMaskGana2, smTransGana2, 80},
    };
    for (const auto& row : rows) {
        int withHalfForm = 0;
        for (unsigned code = row.first; code <= row.last; ++code) {
            if ((code & 0xFF) == 0x7F) continue;
            std::string kana = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            Result narrow = transliterate(kana, smTransKana1, row.narrowMask);
            Result wide = transliterate(narrow.bytes, row.widenTarget, smMaskKana1);
            EXPECT_EQ(hex(wide.bytes), hex(kana)) << row.label << " through " << hex(narrow.bytes);
            withHalfForm += narrow.bytes != kana;
        }
        EXPECT_EQ(withHalfForm, row.withHalfForm) << row.label;
    }
}

namespace {

// Text of every class with runs of ASCII of any length, so that runs start and end at every
// offset of a block, with lead bytes and sound marks beside them and any byte now and then.
std::string randomText(std::mt19937& random, std::size_t size) {
    const std::string pieces[] = {sjis("ｶ"),  sjis("ﾞ"),  sjis("ﾟ"),  sjis("ア"), sjis("か"),
                                  sjis("Ａ"), sjis("　"), sjis("漢"), "\x83",     "\x82\x60"};
    const std::string ascii = "aZ09 !~\t\n\x1A\x7F";
    std::string text;
    while (text.size() < size) {
        switch (random() % 4) {
            case 0:
                for (unsigned n = random() % 40; n > 0; --n) text += ascii[random() % ascii.size()];
                break;
            case 1:
                text += static_cast<char>(random() % 256);
                break;
            default:
                text += pieces[random() % std::size(pieces)];
        }
    }
    return text;
}

// The text converted a character at a time, a kana together with the sound mark after it,
// each call too short for anything but the character-by-character walk.
std::string characterByCharacter(const std::string& text, SInt16 target, SInt32 mask) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (shiftjis::isLeadByte(byte) || next == 0xDE || next == 0xDF) length = 2;
        }
        result += transliterate(text.substr(i, length), target, mask).bytes;
        i += length;
    }
    return result;
}

}  // namespace

TEST(TransliterateText, LongTextsConvertAsTheirCharactersOneByOne) {
    const struct {
        SInt16 target;
        SInt32 mask;
    } passes[] = {
        {smTransAscii1, smMaskAscii2},
        {smTransKana1, smMaskKana2 | smMaskGana2},
        {smTransAscii2, smMaskAscii1},
        {smTransKana2, smMaskKana1},
        {smTransGana2, smMaskKana1 | smMaskKana2},
        {static_cast<SInt16>(smTransAscii1 | smTransUpper), smMaskAll},
    };
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        const std::string text = randomText(random, 4096);
        for (const auto& pass : passes) {
            Result whole = transliterate(text, pass.target, pass.mask);
            ASSERT_EQ(whole.status, noErr);
            ASSERT_EQ(hex(whole.bytes), hex(characterByCharacter(text, pass.target, pass.mask)))
                << "target " << pass.target << " mask " << pass.mask << " from " << hex(text);
        }
    }
}
