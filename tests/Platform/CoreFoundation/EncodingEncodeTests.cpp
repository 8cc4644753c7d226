// Platform strings written as bytes: CFStringGetBytes with its stopping rule, loss byte and
// buffer limits, the C and Pascal string forms, and the size bound.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using Bytes = std::vector<UInt8>;
using qvplat::Owned;

Owned<CFStringRef> make(std::u16string_view text) {
    return Owned<CFStringRef>(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
}

std::string hex(const Bytes& bytes) {
    std::string shown;
    for (UInt8 byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X ", byte);
        shown += two;
    }
    return shown;
}

struct Converted {
    CFIndex characters;
    Bytes bytes;
};

Converted getBytes(std::u16string_view text, CFStringEncoding encoding, UInt8 lossByte = 0,
                   CFIndex maxBufLen = 256, bool external = false) {
    Owned<CFStringRef> str = make(text);
    Bytes buffer(512, 0xEE);
    CFIndex used = -7;
    const CFIndex characters =
        CFStringGetBytes(str.get(), CFRangeMake(0, static_cast<CFIndex>(text.size())), encoding,
                         lossByte, external, buffer.data(), maxBufLen, &used);
    EXPECT_GE(used, 0);
    EXPECT_EQ(buffer[static_cast<std::size_t>(used)], 0xEE) << "wrote past the bytes it reported";
    buffer.resize(static_cast<std::size_t>(used));
    return {characters, buffer};
}

std::u16string decoded(const Bytes& bytes, CFStringEncoding encoding) {
    Owned<CFStringRef> str(CFStringCreateWithBytes(
        nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()), encoding, false));
    EXPECT_TRUE(str) << "bytes written do not decode: " << hex(bytes);
    return std::u16string(qvplat::String::view(str.get()));
}

class EncodingEncode : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

struct EncodeCase {
    const char* label;
    std::u16string text;
    CFStringEncoding encoding;
    Bytes expected;
};

TEST_F(EncodingEncode, WholeTextsInEachEncoding) {
    const EncodeCase cases[] = {
        {"Shift-JIS kanji and ASCII",
         u"a日本",
         kCFStringEncodingShiftJIS,
         {'a', 0x93, 0xFA, 0x96, 0x7B}},
        {"Shift-JIS half-width katakana", u"\uFF71", kCFStringEncodingShiftJIS, {0xB1}},
        {"Shift-JIS control codes as they are",
         u"\u001A\u001C\u007F",
         kCFStringEncodingShiftJIS,
         {0x1A, 0x1C, 0x7F}},
        {"Shift-JIS first pictogram code", u"\uE000", kCFStringEncodingShiftJIS, {0xF0, 0x40}},
        {"Shift-JIS last pictogram code", u"\uE757", kCFStringEncodingMacJapanese, {0xF9, 0xFC}},
        {"JIS wave dash", u"\u301C", kCFStringEncodingShiftJIS, {0x81, 0x60}},
        {"JIS em dash", u"\u2014", kCFStringEncodingShiftJIS, {0x81, 0x5C}},
        {"JIS em dash in EUC-JP", u"\u2014", kCFStringEncodingEUC_JP, {0xA1, 0xBD}},
        {"JIS double vertical line", u"\u2016", kCFStringEncodingShiftJIS, {0x81, 0x61}},
        {"JIS minus sign", u"\u2212", kCFStringEncodingShiftJIS, {0x81, 0x7C}},
        {"JIS cent sign", u"\u00A2", kCFStringEncodingMacJapanese, {0x81, 0x91}},
        {"JIS pound sign", u"\u00A3", kCFStringEncodingMacJapanese, {0x81, 0x92}},
        {"JIS not sign", u"\u00AC", kCFStringEncodingDOSJapanese, {0x81, 0xCA}},
        {"Microsoft fullwidth tilde", u"\uFF5E", kCFStringEncodingShiftJIS, {0x81, 0x60}},
        {"Microsoft fullwidth not sign", u"\uFFE2", kCFStringEncodingMacJapanese, {0x81, 0xCA}},
        {"ISO-2022-JP ends in ASCII",
         u"a日b",
         kCFStringEncodingISO_2022_JP,
         {'a', 0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B', 'b'}},
        {"ISO-2022-JP closing escape",
         u"日",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
        {"ISO-2022-JP JIS wave dash",
         u"\u301C",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '$', 'B', 0x21, 0x41, 0x1B, '(', 'B'}},
        {"EUC-JP kanji", u"日", kCFStringEncodingEUC_JP, {0xC6, 0xFC}},
        {"EUC-JP JIS wave dash", u"\u301C", kCFStringEncodingEUC_JP, {0xA1, 0xC1}},
        {"UTF-8 supplementary",
         u"a\U0001F600",
         kCFStringEncodingUTF8,
         {'a', 0xF0, 0x9F, 0x98, 0x80}},
        {"UTF-16BE", u"日A", kCFStringEncodingUTF16BE, {0x65, 0xE5, 0x00, 0x41}},
        {"UTF-16LE", u"日A", kCFStringEncodingUTF16LE, {0xE5, 0x65, 0x41, 0x00}},
        {"UTF-16 keeps a lone surrogate", u"\xDC00", kCFStringEncodingUTF16BE, {0xDC, 0x00}},
        {"Mac Roman", u"\u00E4", kCFStringEncodingMacRoman, {0x8A}},
        {"ISO Latin 1", u"\u00E9", kCFStringEncodingISOLatin1, {0xE9}},
    };
    for (const EncodeCase& c : cases) {
        Converted out = getBytes(c.text, c.encoding);
        EXPECT_EQ(hex(out.bytes), hex(c.expected)) << c.label;
        EXPECT_EQ(out.characters, static_cast<CFIndex>(c.text.size())) << c.label;
    }
}

TEST_F(EncodingEncode, ExternalRepresentationWritesAHostOrderMark) {
    Converted utf16 = getBytes(u"A", kCFStringEncodingUTF16, 0, 256, true);
    const char16_t expected16[] = {0xFEFF, u'A'};
    ASSERT_EQ(utf16.bytes.size(), sizeof expected16);
    EXPECT_EQ(std::memcmp(utf16.bytes.data(), expected16, sizeof expected16), 0);
    EXPECT_EQ(utf16.characters, 1);

    Converted utf32 = getBytes(u"\U0001F600", kCFStringEncodingUTF32, 0, 256, true);
    const char32_t expected32[] = {0xFEFF, 0x1F600};
    ASSERT_EQ(utf32.bytes.size(), sizeof expected32);
    EXPECT_EQ(std::memcmp(utf32.bytes.data(), expected32, sizeof expected32), 0);

    EXPECT_EQ(hex(getBytes(u"A", kCFStringEncodingUTF16BE, 0, 256, true).bytes), "00 41 ")
        << "an encoding that names its order writes no mark";
    EXPECT_EQ(getBytes(u"A", kCFStringEncodingUTF16, 0, 1, true).characters, 0)
        << "no room for the mark";
}

TEST_F(EncodingEncode, StopsBeforeTheFirstUnrepresentableCharacter) {
    const struct {
        const char* label;
        std::u16string text;
        CFStringEncoding encoding;
        CFIndex characters;
        Bytes bytes;
    } cases[] = {
        {"ASCII before e-acute", u"AB\u00E9C", kCFStringEncodingASCII, 2, {'A', 'B'}},
        {"Shift-JIS before an emoji pair",
         u"日本\U0001F600語",
         kCFStringEncodingShiftJIS,
         2,
         {0x93, 0xFA, 0x96, 0x7B}},
        {"Shift-JIS before a hangul syllable", u"a\uAC00", kCFStringEncodingMacJapanese, 1, {'a'}},
        {"UTF-8 before a lone surrogate", u"a\xD800z", kCFStringEncodingUTF8, 1, {'a'}},
        {"Shift-JIS before a lone surrogate at the end",
         u"a\xD800",
         kCFStringEncodingShiftJIS,
         1,
         {'a'}},
        {"UTF-32 before a lone surrogate", u"\xDC00", kCFStringEncodingUTF32, 0, {}},
        {"ISO-2022-JP returns to ASCII before stopping",
         u"a日\U0001F600",
         kCFStringEncodingISO_2022_JP,
         2,
         {'a', 0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
        {"ISO-2022-JP has no half-width katakana",
         u"日\uFF71",
         kCFStringEncodingISO_2022_JP,
         1,
         {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
        // Characters without a glyph still are characters: none may vanish unseen.
        {"Shift-JIS before a zero-width space",
         u"ab\u200Bc",
         kCFStringEncodingShiftJIS,
         2,
         {'a', 'b'}},
        {"Mac Japanese before a byte-order mark",
         u"a\uFEFF",
         kCFStringEncodingMacJapanese,
         1,
         {'a'}},
        {"Shift-JIS before a soft hyphen", u"\u00ADa", kCFStringEncodingShiftJIS, 0, {}},
        {"EUC-JP before a word joiner", u"a\u2060", kCFStringEncodingEUC_JP, 1, {'a'}},
        {"ISO-2022-JP before a zero-width joiner",
         u"日\u200D",
         kCFStringEncodingISO_2022_JP,
         1,
         {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
    };
    for (const auto& c : cases) {
        Converted out = getBytes(c.text, c.encoding);
        EXPECT_EQ(out.characters, c.characters) << c.label;
        EXPECT_EQ(hex(out.bytes), hex(c.bytes)) << c.label;
    }
}

TEST_F(EncodingEncode, LossByteStandsForEachUnrepresentableCharacter) {
    const struct {
        const char* label;
        std::u16string text;
        CFStringEncoding encoding;
        Bytes bytes;
    } cases[] = {
        {"ASCII", u"A\u00E9B", kCFStringEncodingASCII, {'A', '?', 'B'}},
        {"Shift-JIS, one byte for a surrogate pair",
         u"日\U0001F600本",
         kCFStringEncodingShiftJIS,
         {0x93, 0xFA, '?', 0x96, 0x7B}},
        {"ISO-2022-JP leaves kanji mode for the loss byte",
         u"日\U0001F600本",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B', '?', 0x1B, '$', 'B', 0x4B, 0x5C, 0x1B, '(',
          'B'}},
        {"UTF-8 lone surrogate", u"a\xD800", kCFStringEncodingUTF8, {'a', '?'}},
        {"Shift-JIS lone surrogate",
         u"\xDC00"
         u"a",
         kCFStringEncodingShiftJIS,
         {'?', 'a'}},
        {"Shift-JIS zero-width space", u"a\u200Bb", kCFStringEncodingShiftJIS, {'a', '?', 'b'}},
    };
    for (const auto& c : cases) {
        Converted out = getBytes(c.text, c.encoding, '?');
        EXPECT_EQ(out.characters, static_cast<CFIndex>(c.text.size())) << c.label;
        EXPECT_EQ(hex(out.bytes), hex(c.bytes)) << c.label;
    }
}

TEST_F(EncodingEncode, BufferLimitNeverSplitsACharacter) {
    const struct {
        const char* label;
        std::u16string text;
        CFStringEncoding encoding;
        CFIndex maxBufLen;
        CFIndex characters;
        CFIndex bytes;
    } cases[] = {
        {"Shift-JIS limit inside the first kanji", u"a日本", kCFStringEncodingShiftJIS, 2, 1, 1},
        {"Shift-JIS limit after the first kanji", u"a日本", kCFStringEncodingShiftJIS, 3, 2, 3},
        {"Shift-JIS limit inside a pictogram", u"\uE000\uE001", kCFStringEncodingShiftJIS, 3, 1, 2},
        {"UTF-8 limit inside a three-byte form", u"日", kCFStringEncodingUTF8, 2, 0, 0},
        {"UTF-8 limit inside a four-byte form", u"a\U0001F600", kCFStringEncodingUTF8, 4, 1, 1},
        {"UTF-16 limit inside a surrogate pair", u"A\U0001F600", kCFStringEncodingUTF16BE, 4, 1, 2},
        {"UTF-16 odd limit", u"AB", kCFStringEncodingUTF16LE, 3, 1, 2},
        {"ISO-2022-JP keeps room for its closing escape", u"日本", kCFStringEncodingISO_2022_JP, 9,
         1, 8},
        {"ISO-2022-JP too small for a whole kanji", u"日", kCFStringEncodingISO_2022_JP, 7, 0, 0},
        {"zero-length buffer", u"abc", kCFStringEncodingUTF8, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Converted out = getBytes(c.text, c.encoding, 0, c.maxBufLen);
        EXPECT_EQ(out.characters, c.characters) << c.label;
        EXPECT_EQ(static_cast<CFIndex>(out.bytes.size()), c.bytes) << c.label;
        EXPECT_EQ(decoded(out.bytes, c.encoding),
                  c.text.substr(0, static_cast<std::size_t>(out.characters)))
            << c.label << ": the bytes are the characters counted";
    }
}

TEST_F(EncodingEncode, NullBufferMeasuresWithoutLimit) {
    Owned<CFStringRef> str = make(u"a日本\U0001F600");
    CFIndex used = -7;
    EXPECT_EQ(CFStringGetBytes(str.get(), CFRangeMake(0, 5), kCFStringEncodingUTF8, 0, false,
                               nullptr, 1, &used),
              5);
    EXPECT_EQ(used, 1 + 3 + 3 + 4);
    EXPECT_EQ(CFStringGetBytes(str.get(), CFRangeMake(0, 5), kCFStringEncodingShiftJIS, 0, false,
                               nullptr, 0, &used),
              3)
        << "measuring still stops before the unrepresentable pair";
    EXPECT_EQ(used, 5);
}

TEST_F(EncodingEncode, RangesAndRefusals) {
    Owned<CFStringRef> str = make(u"abcdef");
    UInt8 buffer[8] = {};
    CFIndex used = -7;
    EXPECT_EQ(CFStringGetBytes(str.get(), CFRangeMake(2, 3), kCFStringEncodingASCII, 0, false,
                               buffer, 8, &used),
              3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(used)), "cde");
    const CFRange bad[] = {{-1, 2}, {4, 3}, {0, -1}, {7, 0}};
    for (CFRange range : bad) {
        used = -7;
        EXPECT_EQ(
            CFStringGetBytes(str.get(), range, kCFStringEncodingASCII, 0, false, buffer, 8, &used),
            0)
            << range.location << "," << range.length;
        EXPECT_EQ(used, 0);
    }
    used = -7;
    EXPECT_EQ(CFStringGetBytes(str.get(), CFRangeMake(0, 6), 0x9999, 0, false, buffer, 8, &used),
              0);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(CFStringGetBytes(nullptr, CFRangeMake(0, 0), kCFStringEncodingUTF8, 0, false, buffer,
                               8, nullptr),
              0);
}

TEST_F(EncodingEncode, ConverterCarriesNoStateBetweenCalls) {
    // A text cut short in kanji mode must not leave the next one starting in it.
    getBytes(u"日本", kCFStringEncodingISO_2022_JP, 0, 6);
    EXPECT_EQ(hex(getBytes(u"ab", kCFStringEncodingISO_2022_JP).bytes), "61 62 ");
    getBytes(u"日\U0001F600", kCFStringEncodingShiftJIS, '?');
    EXPECT_EQ(hex(getBytes(u"\U0001F600", kCFStringEncodingShiftJIS).bytes), "")
        << "the loss byte of one call is not the next call's";
}

TEST_F(EncodingEncode, MaximumSizeBoundsEveryConversion) {
    // Texts that make each encoding spend the most bytes per unit.
    const struct {
        CFStringEncoding encoding;
        std::u16string worst;
    } cases[] = {
        {kCFStringEncodingShiftJIS, u"日本語漢字"},
        {kCFStringEncodingISO_2022_JP, u"a日\u00A5本b語\u00A5"},
        {kCFStringEncodingEUC_JP, u"\u4E28\u4E2B"},  // JIS X 0212, three bytes each
        {kCFStringEncodingUTF8, u"\uFFFF\u0800\U0001F600"},
        {kCFStringEncodingUTF16, u"ab"},
        {kCFStringEncodingUTF32, u"ab"},
        {kCFStringEncodingMacRoman, u"\u00E4"},
    };
    for (const auto& c : cases) {
        const auto length = static_cast<CFIndex>(c.worst.size());
        Owned<CFStringRef> str = make(c.worst);
        CFIndex used = 0;
        ASSERT_EQ(CFStringGetBytes(str.get(), CFRangeMake(0, length), c.encoding, '?', true,
                                   nullptr, 0, &used),
                  length);
        EXPECT_LE(used, CFStringGetMaximumSizeForEncoding(length, c.encoding))
            << std::hex << c.encoding;
    }
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingShiftJIS), 20);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingUTF8), 30);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(-1, kCFStringEncodingUTF8), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, 0x9999), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(LONG_MAX / 2, kCFStringEncodingUTF8), kCFNotFound);
}

TEST_F(EncodingEncode, CStringIsWholeOrEmpty) {
    Owned<CFStringRef> str = make(u"日本");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(CFStringGetCString(str.get(), buffer, 5, kCFStringEncodingMacJapanese));
    EXPECT_STREQ(buffer, "\x93\xfa\x96\x7b");

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(CFStringGetCString(str.get(), buffer, 4, kCFStringEncodingMacJapanese))
        << "four bytes leave no room for the terminator";
    EXPECT_STREQ(buffer, "");

    Owned<CFStringRef> emoji = make(u"a\U0001F600");
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(CFStringGetCString(emoji.get(), buffer, 8, kCFStringEncodingShiftJIS));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(CFStringGetCString(str.get(), buffer, 0, kCFStringEncodingMacJapanese));
    EXPECT_EQ(CFStringGetCStringPtr(str.get(), kCFStringEncodingMacJapanese), nullptr);
}

TEST_F(EncodingEncode, PascalStringHoldsAtMost255Bytes) {
    Owned<CFStringRef> str = make(u"aあ");
    unsigned char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_TRUE(
        CFStringGetPascalString(str.get(), buffer, sizeof buffer, kCFStringEncodingMacJapanese));
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(std::memcmp(buffer + 1, "a\x82\xa0", 3), 0);

    Owned<CFStringRef> longText = make(std::u16string(128, u'あ'));  // 256 bytes
    std::vector<unsigned char> big(600, 'x');
    EXPECT_FALSE(
        CFStringGetPascalString(longText.get(), big.data(), 600, kCFStringEncodingMacJapanese));
    EXPECT_EQ(big[0], 0);
    EXPECT_FALSE(CFStringGetPascalString(str.get(), buffer, 3, kCFStringEncodingMacJapanese));
    EXPECT_EQ(buffer[0], 0);
}

}  // namespace
