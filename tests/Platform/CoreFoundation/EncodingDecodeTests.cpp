// Bytes in each encoding turned into platform strings: what decodes, to what, and what
// gives a null string.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/TextEncoding.h"

namespace {

using Bytes = std::vector<UInt8>;
using qvplat::Owned;

// Bytes of UTF-16 or UTF-32 units in this machine's order.
Bytes hostOrder(std::u16string units) {
    Bytes bytes(units.size() * 2);
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}
Bytes hostOrder32(std::u32string units) {
    Bytes bytes(units.size() * 4);
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}

std::optional<std::u16string> decode(const Bytes& bytes, CFStringEncoding encoding,
                                     bool external = false) {
    Owned<CFStringRef> str(CFStringCreateWithBytes(
        nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()), encoding, external));
    if (!str) return std::nullopt;
    return std::u16string(qvplat::String::view(str.get()));
}

std::string show(const std::optional<std::u16string>& text) {
    if (!text) return "null";
    std::string shown;
    for (char16_t unit : *text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(unit));
        shown += hex;
    }
    return shown;
}

class EncodingDecode : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

struct DecodeCase {
    const char* label;
    CFStringEncoding encoding;
    Bytes bytes;
    std::optional<std::u16string> expected;  // nullopt: the string is null
    bool external = false;
};

void checkCases(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(show(decode(c.bytes, c.encoding, c.external)), show(c.expected)) << c.label;
    }
}

TEST_F(EncodingDecode, ShiftJisServedByCodePage932) {
    checkCases({
        {"ASCII bytes", kCFStringEncodingShiftJIS, {'A', 'b', '\\', '~'}, u"Ab\\~"},
        {"control codes as they are",
         kCFStringEncodingShiftJIS,
         {0x1A, 0x1C, 0x7F},
         u"\u001A\u001C\u007F"},
        {"two kanji", kCFStringEncodingShiftJIS, {0x93, 0xFA, 0x96, 0x7B}, u"日本"},
        {"half-width katakana", kCFStringEncodingShiftJIS, {0xB1, 0xDF}, u"\uFF71\uFF9F"},
        {"NEC special circled one", kCFStringEncodingShiftJIS, {0x87, 0x40}, u"\u2460"},
        {"wave dash as the Microsoft table reads it",
         kCFStringEncodingShiftJIS,
         {0x81, 0x60},
         u"\uFF5E"},
        {"first user-defined code", kCFStringEncodingShiftJIS, {0xF0, 0x40}, u"\uE000"},
        {"last user-defined code", kCFStringEncodingShiftJIS, {0xF9, 0xFC}, u"\uE757"},
        {"Mac Japanese is the same table",
         kCFStringEncodingMacJapanese,
         {0xF0, 0x40, 0x82, 0xA0},
         u"\uE000\u3042"},
        {"DOS Japanese is the same table", kCFStringEncodingDOSJapanese, {0x81, 0x60}, u"\uFF5E"},
        {"empty", kCFStringEncodingShiftJIS, {}, u""},
        {"trail byte out of range", kCFStringEncodingShiftJIS, {0x81, 0x20}, std::nullopt},
        {"truncated lead byte at the end", kCFStringEncodingShiftJIS, {'a', 0x93}, std::nullopt},
        {"lead byte before a line feed", kCFStringEncodingMacJapanese, {0x93, '\n'}, std::nullopt},
        {"byte 0x80 has no mapping", kCFStringEncodingShiftJIS, {0x80}, std::nullopt},
        {"byte 0xFD has no mapping", kCFStringEncodingMacJapanese, {0xFD}, std::nullopt},
    });
}

TEST_F(EncodingDecode, UserDefinedAreaMapsInOrderOntoPrivateUseArea) {
    // 10 lead bytes x 188 trail bytes (0x40-0x7E, 0x80-0xFC) = U+E000...U+E757.
    char16_t expected = 0xE000;
    for (unsigned lead = 0xF0; lead <= 0xF9; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const Bytes bytes = {static_cast<UInt8>(lead), static_cast<UInt8>(trail)};
            ASSERT_EQ(show(decode(bytes, kCFStringEncodingShiftJIS)),
                      show(std::u16string(1, expected)))
                << std::hex << "code " << lead << trail;
            ++expected;
        }
    }
    EXPECT_EQ(expected, 0xE758);
}

TEST_F(EncodingDecode, JisAndEucJp) {
    checkCases({
        {"ISO-2022-JP kanji between escapes",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '$', 'B', 0x46, 0x7C, 0x4B, 0x5C, 0x1B, '(', 'B'},
         u"日本"},
        {"ISO-2022-JP ASCII around kanji",
         kCFStringEncodingISO_2022_JP,
         {'a', 0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B', 'b'},
         u"a日b"},
        {"ISO-2022-JP JIS-Roman yen sign",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '(', 'J', 0x5C, 0x1B, '(', 'B'},
         u"\u00A5"},
        {"ISO-2022-JP eight-bit byte", kCFStringEncodingISO_2022_JP, {0x93, 0xFA}, std::nullopt},
        {"ISO-2022-JP kanji cut in half",
         kCFStringEncodingISO_2022_JP,
         {0x1B, '$', 'B', 0x46},
         std::nullopt},
        {"EUC-JP kanji", kCFStringEncodingEUC_JP, {0xC6, 0xFC, 0xCB, 0xDC}, u"日本"},
        {"EUC-JP half-width katakana", kCFStringEncodingEUC_JP, {0x8E, 0xB1}, u"\uFF71"},
        {"EUC-JP truncated lead byte", kCFStringEncodingEUC_JP, {0xC6}, std::nullopt},
    });
}

TEST_F(EncodingDecode, Utf8IsStrict) {
    checkCases({
        {"kanji", kCFStringEncodingUTF8, {0xE6, 0x97, 0xA5}, u"日"},
        {"four-byte form gives a surrogate pair",
         kCFStringEncodingUTF8,
         {0xF0, 0x9F, 0x98, 0x80},
         u"\U0001F600"},
        {"overlong slash", kCFStringEncodingUTF8, {0xC0, 0xAF}, std::nullopt},
        {"encoded surrogate", kCFStringEncodingUTF8, {0xED, 0xA0, 0x80}, std::nullopt},
        {"beyond U+10FFFF", kCFStringEncodingUTF8, {0xF4, 0x90, 0x80, 0x80}, std::nullopt},
        {"truncated sequence", kCFStringEncodingUTF8, {'a', 0xE6, 0x97}, std::nullopt},
        {"stray continuation byte", kCFStringEncodingUTF8, {0x80}, std::nullopt},
        {"mark dropped from an external representation",
         kCFStringEncodingUTF8,
         {0xEF, 0xBB, 0xBF, 'A'},
         u"A",
         true},
        {"mark kept otherwise", kCFStringEncodingUTF8, {0xEF, 0xBB, 0xBF, 'A'}, u"\uFEFFA"},
    });
}

TEST_F(EncodingDecode, Utf16AndUtf32ByteOrders) {
    checkCases({
        {"UTF-16 host order", kCFStringEncodingUTF16, hostOrder(u"日本"), u"日本"},
        {"UTF-16 external, big-endian mark",
         kCFStringEncodingUTF16,
         {0xFE, 0xFF, 0x65, 0xE5},
         u"日",
         true},
        {"UTF-16 external, little-endian mark",
         kCFStringEncodingUTF16,
         {0xFF, 0xFE, 0xE5, 0x65},
         u"日",
         true},
        {"UTF-16 external without a mark is host order", kCFStringEncodingUTF16, hostOrder(u"日"),
         u"日", true},
        {"UTF-16 mark kept when not external", kCFStringEncodingUTF16, hostOrder(u"\uFEFFa"),
         u"\uFEFFa"},
        {"UTF-16 lone surrogate kept", kCFStringEncodingUTF16, hostOrder(u"a\xD800"), u"a\xD800"},
        {"UTF-16 odd byte count", kCFStringEncodingUTF16, {0x41, 0x00, 0x42}, std::nullopt},
        {"UTF-16BE", kCFStringEncodingUTF16BE, {0x65, 0xE5, 0x00, 0x41}, u"日A"},
        {"UTF-16BE reads no mark",
         kCFStringEncodingUTF16BE,
         {0xFE, 0xFF, 0x00, 0x41},
         u"\uFEFFA",
         true},
        {"UTF-16LE", kCFStringEncodingUTF16LE, {0xE5, 0x65, 0x41, 0x00}, u"日A"},
        {"UTF-32 host order, supplementary", kCFStringEncodingUTF32, hostOrder32(U"a\U0001F600"),
         u"a\U0001F600"},
        {"UTF-32 external, big-endian mark",
         kCFStringEncodingUTF32,
         {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x65, 0xE5},
         u"日",
         true},
        {"UTF-32 beyond U+10FFFF", kCFStringEncodingUTF32, hostOrder32(U"\x110000"), std::nullopt},
        {"UTF-32 surrogate value", kCFStringEncodingUTF32, hostOrder32(U"\xD800"), std::nullopt},
        {"UTF-32 partial unit", kCFStringEncodingUTF32, {0x41, 0x00, 0x00}, std::nullopt},
    });
}

TEST_F(EncodingDecode, SingleByteEncodings) {
    checkCases({
        {"ASCII", kCFStringEncodingASCII, {'h', 'i'}, u"hi"},
        {"ASCII refuses eight-bit bytes", kCFStringEncodingASCII, {'h', 0xE9}, std::nullopt},
        {"Mac Roman a-umlaut", kCFStringEncodingMacRoman, {0x8A}, u"\u00E4"},
        {"Mac Roman Apple sign", kCFStringEncodingMacRoman, {0xF0}, u"\uF8FF"},
        {"ISO Latin 1 e-acute", kCFStringEncodingISOLatin1, {0xE9, 0x80}, u"\u00E9\u0080"},
        {"Windows Latin 1 euro", kCFStringEncodingWindowsLatin1, {0x80}, u"\u20AC"},
        {"an encoding not offered", 0x9999, {'a'}, std::nullopt},
    });
}

TEST_F(EncodingDecode, CStringAndPascalStringUseTheGivenEncoding) {
    Owned<CFStringRef> fromC(
        CFStringCreateWithCString(nullptr, "\x93\xfa\x96\x7b", kCFStringEncodingMacJapanese));
    EXPECT_EQ(qvplat::String::view(fromC.get()), u"日本");
    const unsigned char pascal[] = {3, 'a', 0x82, 0xA0, 'z'};  // 'z' lies past the length
    Owned<CFStringRef> fromPascal(
        CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacJapanese));
    EXPECT_EQ(qvplat::String::view(fromPascal.get()), u"aあ");
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "\x93", kCFStringEncodingMacJapanese), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(nullptr, nullptr, 3, kCFStringEncodingUTF8, false), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(nullptr, pascal, -1, kCFStringEncodingUTF8, false), nullptr);
}

TEST_F(EncodingDecode, FailedDecodeLeavesNoStateForTheNext) {
    // The converter is reused: a failure half-way through a kanji must not leak into the
    // next text, nor may the kanji mode of an unterminated ISO-2022-JP text.
    EXPECT_FALSE(decode({0x93}, kCFStringEncodingShiftJIS));
    EXPECT_EQ(show(decode({0x81, 0x20}, kCFStringEncodingShiftJIS)), "null");
    EXPECT_EQ(show(decode({'a', 'b'}, kCFStringEncodingShiftJIS)), show(u"ab"));
    EXPECT_EQ(show(decode({0x1B, '$', 'B', 0x46, 0x7C}, kCFStringEncodingISO_2022_JP)),
              show(u"日"));
    EXPECT_EQ(show(decode({0x46, 0x7C}, kCFStringEncodingISO_2022_JP)), show(u"F|"));
}

TEST_F(EncodingDecode, ConvertersAreOpenedOnceAndShared) {
    qvplat::TextCodec* shiftJis = qvplat::textCodec(kCFStringEncodingShiftJIS);
    ASSERT_NE(shiftJis, nullptr);
    EXPECT_EQ(qvplat::textCodec(kCFStringEncodingShiftJIS), shiftJis);
    EXPECT_EQ(qvplat::textCodec(kCFStringEncodingMacJapanese), shiftJis);
    EXPECT_EQ(qvplat::textCodec(kCFStringEncodingDOSJapanese), shiftJis);
    EXPECT_NE(qvplat::textCodec(kCFStringEncodingEUC_JP), shiftJis);
}

TEST_F(EncodingDecode, AvailabilityAndSystemEncoding) {
    EXPECT_EQ(CFStringGetSystemEncoding(), kCFStringEncodingMacJapanese);
    const CFStringEncoding offered[] = {
        kCFStringEncodingMacJapanese, kCFStringEncodingShiftJIS,      kCFStringEncodingDOSJapanese,
        kCFStringEncodingISO_2022_JP, kCFStringEncodingEUC_JP,        kCFStringEncodingUTF8,
        kCFStringEncodingUTF16,       kCFStringEncodingUTF16BE,       kCFStringEncodingUTF16LE,
        kCFStringEncodingUTF32,       kCFStringEncodingASCII,         kCFStringEncodingMacRoman,
        kCFStringEncodingISOLatin1,   kCFStringEncodingWindowsLatin1,
    };
    for (CFStringEncoding encoding : offered) {
        EXPECT_TRUE(CFStringIsEncodingAvailable(encoding)) << std::hex << encoding;
    }
    EXPECT_FALSE(CFStringIsEncodingAvailable(kCFStringEncodingNonLossyASCII));
    EXPECT_FALSE(CFStringIsEncodingAvailable(kCFStringEncodingInvalidId));
}

}  // namespace
