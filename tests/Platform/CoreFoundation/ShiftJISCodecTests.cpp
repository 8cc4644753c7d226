// The table-driven Shift-JIS codec held to the ICU codec it replaced, which stays as the
// reference: every byte and pair of bytes, every UTF-16 unit, long texts across the ASCII
// blocks, loss bytes and buffer limits.
#include "Platform/CoreFoundation/ShiftJISCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/IcuCodec.h"
#include "Support/ShiftJISText.h"

namespace {

using qvplat::ByteSink;
using qvplat::InvalidBytes;
using qvplat::TextCodec;
using Bytes = std::vector<UInt8>;

std::string hexOf(const Bytes& bytes) {
    return hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
std::string unitsOf(std::u16string_view text) {
    std::string shown;
    for (char16_t unit : text) {
        char four[8];
        std::snprintf(four, sizeof four, "%04X ", static_cast<unsigned>(unit));
        shown += four;
    }
    return shown;
}

struct Decoded {
    bool valid;
    std::u16string text;
};
Decoded decodeWith(TextCodec& codec, const Bytes& bytes, InvalidBytes policy) {
    Decoded decoded;
    decoded.valid = codec.decode(bytes, qvplat::Representation::Internal, policy, decoded.text);
    // Bytes refused whole have no text to compare.
    if (!decoded.valid) decoded.text.clear();
    return decoded;
}

struct Encoded {
    CFIndex units;
    Bytes bytes;
    bool operator==(const Encoded&) const = default;
};
constexpr CFIndex kUnlimited = -1;
constexpr CFIndex kRoomy = -2;
// Into a buffer of `capacity` bytes (kRoomy: more than the text can take), or with none
// (measuring) for kUnlimited.
Encoded encodeWith(TextCodec& codec, std::u16string_view text, UInt8 lossByte,
                   CFIndex capacity = kRoomy) {
    if (capacity == kRoomy) capacity = static_cast<CFIndex>(text.size() * 2 + 16);
    Bytes buffer(capacity == kUnlimited ? 0 : static_cast<std::size_t>(capacity) + 1, 0xA5);
    ByteSink sink(capacity == kUnlimited ? nullptr : buffer.data(), capacity);
    const CFIndex units = codec.encode(text, qvplat::EncodeOptions{.lossByte = lossByte}, sink);
    if (capacity != kUnlimited) {
        const auto used = static_cast<std::size_t>(sink.used());
        EXPECT_EQ(std::count(buffer.begin() + used, buffer.end(), 0xA5), buffer.size() - used)
            << "wrote past the bytes it counted";
        buffer.resize(used);
    } else {
        buffer.assign(static_cast<std::size_t>(sink.used()), 0);  // only the count is known
    }
    return {units, buffer};
}

class ShiftJISCodecAgainstIcu : public testing::Test {
protected:
    void expectSameDecoding(const Bytes& bytes) {
        for (InvalidBytes policy : {InvalidBytes::Fail, InvalidBytes::Replace}) {
            const Decoded expected = decodeWith(*icu_, bytes, policy);
            const Decoded decoded = decodeWith(ours_, bytes, policy);
            EXPECT_EQ(decoded.valid, expected.valid) << hexOf(bytes);
            EXPECT_EQ(unitsOf(decoded.text), unitsOf(expected.text))
                << hexOf(bytes) << (policy == InvalidBytes::Fail ? " refusing" : " replacing");
        }
    }
    void expectSameEncoding(std::u16string_view text, CFIndex capacity = kRoomy) {
        for (UInt8 lossByte : {UInt8{0}, UInt8{'?'}}) {
            const Encoded expected = encodeWith(*icu_, text, lossByte, capacity);
            const Encoded encoded = encodeWith(ours_, text, lossByte, capacity);
            EXPECT_EQ(encoded.units, expected.units)
                << unitsOf(text) << "loss byte " << int(lossByte) << ", room " << capacity;
            EXPECT_EQ(hexOf(encoded.bytes), hexOf(expected.bytes))
                << unitsOf(text) << "loss byte " << int(lossByte) << ", room " << capacity;
        }
    }

    qvplat::ShiftJISCodec ours_;
    std::unique_ptr<qvplat::IcuCodec> icu_ = qvplat::IcuCodec::open(
        "windows-31j", qvplat::JisCodePoints::Accepted, qvplat::ControlCodes::SwappedByConverter);
};

TEST_F(ShiftJISCodecAgainstIcu, DecodesEveryByteAndEveryPairOfBytes) {
    for (unsigned first = 0; first < 256; ++first) {
        expectSameDecoding({static_cast<UInt8>(first)});
        for (unsigned second = 0; second < 256; ++second) {
            expectSameDecoding({static_cast<UInt8>(first), static_cast<UInt8>(second)});
        }
        if (HasFailure()) return;
    }
}

TEST_F(ShiftJISCodecAgainstIcu, EncodesEveryUnitAloneAndBetweenOthers) {
    for (unsigned value = 0; value < 0x10000; ++value) {
        const char16_t unit = static_cast<char16_t>(value);
        expectSameEncoding(std::u16string(1, unit));
        expectSameEncoding(std::u16string{u'a', unit, u'\u65E5'});
        if (HasFailure()) return;
    }
}

TEST_F(ShiftJISCodecAgainstIcu, EncodesSurrogatesAndCodePointsBeyondTheBmp) {
    const char16_t* const texts[] = {
        u"\U0001F600",
        u"a\U0001F600b",
        u"\xD800",
        u"\xDC00",
        u"a\xD800",
        u"\xD800z",
        u"\xDC00\xD800",
        u"\xD800\xD800\xDC00",
        u"\U0001BC9F\U0001BCA0\U0001BCA3\U0001BCA4",  // the edges of ranges left out
        u"\U0001D172\U0001D173\U0001D17A\U0001D17B",
        u"\U000DFFFF\U000E0000\U000E0FFF\U000E1000",
        u"\u200B\u200Ba",
        u"\uFEFF\u65E5",
    };
    for (const char16_t* text : texts) expectSameEncoding(text);
    // A sample of the supplementary planes, every point alone.
    for (char32_t point = 0x10000; point <= 0x10FFFF; point += 61) {
        const char16_t pair[2] = {static_cast<char16_t>(0xD7C0 + (point >> 10)),
                                  static_cast<char16_t>(0xDC00 | (point & 0x3FF))};
        expectSameEncoding(std::u16string_view(pair, 2));
        if (HasFailure()) return;
    }
}

TEST_F(ShiftJISCodecAgainstIcu, EveryCodeRoundTripsAsThroughIcu) {
    // Decoded and written again; where several codes share a character (the NEC and IBM
    // extension rows), the one written back is ICU's choice.
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const Bytes bytes =
            code < 0x100 ? Bytes{static_cast<UInt8>(code)}
                         : Bytes{static_cast<UInt8>(code >> 8), static_cast<UInt8>(code & 0xFF)};
        const Decoded decoded = decodeWith(ours_, bytes, InvalidBytes::Fail);
        if (!decoded.valid) continue;
        const Encoded back = encodeWith(ours_, decoded.text, 0);
        EXPECT_EQ(hexOf(back.bytes), hexOf(encodeWith(*icu_, decoded.text, 0).bytes))
            << hexOf(bytes);
        if (code >= 0xF040 && code <= 0xF9FC) {
            EXPECT_EQ(back.bytes, bytes) << "a pictogram keeps its code";
        }
    }
}

TEST_F(ShiftJISCodecAgainstIcu, FindsTheEndOfAsciiAtEveryPlaceOfABlock) {
    // Digits and signs share no bit with 0x40, so only the top bit can tell them from the rest.
    const UInt8 others[] = {0x80, 0x81, 0x9F, 0xA0, 0xA1, 0xB1, 0xDF, 0xE0, 0xF0, 0xFC, 0xFD, 0xFF};
    const char16_t units[] = {0x80, 0xA5, 0xFF, 0x100, 0x3042, 0xFF61, 0xD800, 0xDC00, 0xFEFF};
    for (std::size_t place = 0; place < 40; ++place) {
        for (UInt8 other : others) {
            Bytes bytes(40, '0');
            bytes[place] = other;
            expectSameDecoding(bytes);
        }
        for (char16_t unit : units) {
            std::u16string text(40, u'0');
            text[place] = unit;
            expectSameEncoding(text);
        }
    }
}

TEST_F(ShiftJISCodecAgainstIcu, EncodesTextsLongerThanAnyBufferOfItsOwn) {
    // Surrogate pairs at both phases, so that no cut through the text may fall inside one;
    // characters that stop the text or are left out far into it.
    std::u16string pairs;
    for (int i = 0; i < 3000; ++i) pairs += u"\U0001F600";
    std::u16string kanji(7000, u'\u65E5');
    const std::u16string texts[] = {
        pairs,
        u"a" + pairs,
        kanji + u"\uAC00" + kanji,
        kanji + u"\u200B",
        std::u16string(9000, u'a') + u"\U0001F600" + kanji,
        kanji + u"\xD800",
    };
    for (const std::u16string& text : texts) {
        expectSameEncoding(text, static_cast<CFIndex>(text.size() * 2));
        expectSameEncoding(text, static_cast<CFIndex>(text.size() * 2 - 1));
    }
}

// Long texts with ASCII runs of every length around the 16-byte blocks, kana and kanji,
// half-width katakana, pictograms, the three control codes and bytes that are no character.
Bytes mixedBytes(std::mt19937& random, std::size_t pieces, bool withInvalid) {
    Bytes bytes;
    auto pick = [&](unsigned bound) { return static_cast<unsigned>(random() % bound); };
    for (std::size_t i = 0; i < pieces; ++i) {
        switch (pick(withInvalid ? 7 : 6)) {
            case 0:
                for (unsigned n = pick(40); n > 0; --n) bytes.push_back(0x20 + pick(0x5F));
                break;
            case 1:
                bytes.insert(bytes.end(), {0x93, 0xFA, 0x96, 0x7B, 0x82, 0xA0});  // 日本あ
                break;
            case 2:
                bytes.push_back(static_cast<UInt8>(0xA1 + pick(0x3F)));
                break;
            case 3:
                bytes.insert(bytes.end(), {static_cast<UInt8>(0xF0 + pick(10)), 0x80});
                break;
            case 4:
                bytes.push_back(std::array<UInt8, 4>{0x1A, 0x1C, 0x7F, '\n'}[pick(4)]);
                break;
            case 5:
                bytes.insert(bytes.end(), {0x87, 0x40, 0xED, 0x40, 0xFA, 0x40});
                break;
            default:
                bytes.push_back(static_cast<UInt8>(pick(256)));
        }
    }
    return bytes;
}

TEST_F(ShiftJISCodecAgainstIcu, DecodesLongTexts) {
    std::mt19937 random(932);
    for (int round = 0; round < 300; ++round) {
        expectSameDecoding(mixedBytes(random, 1 + round, round % 2 == 1));
        if (HasFailure()) return;
    }
}

TEST_F(ShiftJISCodecAgainstIcu, EncodesLongTextsInBuffersOfEverySize) {
    std::mt19937 random(31);
    for (int round = 0; round < 40; ++round) {
        std::u16string text =
            decodeWith(ours_, mixedBytes(random, 20, false), InvalidBytes::Fail).text;
        // Characters without a code, and one left out, among the rest.
        text.insert(random() % (text.size() + 1), u"\U0001F600");
        text.insert(random() % (text.size() + 1), u"\uAC00");
        text.insert(random() % (text.size() + 1), u"\u200B");
        const auto most = static_cast<CFIndex>(text.size() * 2);
        for (CFIndex capacity = 0; capacity <= most; ++capacity) expectSameEncoding(text, capacity);
        // Measured without a buffer.
        for (UInt8 lossByte : {UInt8{0}, UInt8{'?'}}) {
            EXPECT_EQ(encodeWith(ours_, text, lossByte, kUnlimited),
                      encodeWith(*icu_, text, lossByte, kUnlimited))
                << unitsOf(text);
        }
        if (HasFailure()) return;
    }
}

}  // namespace
