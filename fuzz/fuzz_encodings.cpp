// Decodes the input in each encoding. Whatever decodes is written back through
// CFStringGetBytes, and the bytes written must decode to exactly the characters it says it
// converted, whole or cut short by a buffer limit; a loss byte must let every character
// through; no size may pass CFStringGetMaximumSizeForEncoding. Where the encoding
// guarantees it, the bytes come back exactly. The Japanese encodings write the JIS-style
// code points (which EUC-JP decodes from a few extension bytes) as their Microsoft
// counterparts, so their text is compared in that form. The table-driven Shift-JIS codec
// must answer as the ICU codec it replaced: the input decoded both ways, and the input read
// as UTF-16 units encoded both ways, into buffers cut at the same place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/IcuCodec.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/ShiftJISCodec.h"
#include "Platform/CoreFoundation/String.h"

namespace {

struct Encoding {
    CFStringEncoding id;
    // Valid bytes decode and encode back to themselves.
    bool exactRoundTrip;
    // Carries a byte-order mark in its external representation.
    bool marked;
    bool writesJisAsMicrosoft;
};

const Encoding kEncodings[] = {
    {kCFStringEncodingShiftJIS, false, false, true},
    {kCFStringEncodingMacJapanese, false, false, true},
    {kCFStringEncodingISO_2022_JP, false, false, true},
    {kCFStringEncodingEUC_JP, false, false, true},
    {kCFStringEncodingUTF8, true, false, false},
    {kCFStringEncodingUTF16, true, true, false},
    {kCFStringEncodingUTF16BE, true, false, false},
    {kCFStringEncodingUTF16LE, true, false, false},
    {kCFStringEncodingUTF32, true, true, false},
    {kCFStringEncodingASCII, true, false, false},
    {kCFStringEncodingISOLatin1, true, false, false},
    {kCFStringEncodingMacRoman, false, false, false},
    {kCFStringEncodingWindowsLatin1, false, false, false},
};

void require(bool condition) {
    if (!condition) std::abort();
}

std::u16string_view textOf(CFStringRef str) { return qvplat::String::view(str); }

char16_t microsoftCounterpart(char16_t unit) {
    switch (unit) {
        case 0x301C:
            return 0xFF5E;
        case 0x2016:
            return 0x2225;
        case 0x2212:
            return 0xFF0D;
        case 0x00A2:
            return 0xFFE0;
        case 0x00A3:
            return 0xFFE1;
        case 0x00AC:
            return 0xFFE2;
        default:
            return unit;
    }
}

std::u16string writtenForm(std::u16string_view text, const Encoding& encoding) {
    std::u16string form(text);
    if (encoding.writesJisAsMicrosoft) {
        std::transform(form.begin(), form.end(), form.begin(), microsoftCounterpart);
    }
    return form;
}

CFStringRef decode(const UInt8* bytes, std::size_t size, CFStringEncoding encoding, bool external) {
    return CFStringCreateWithBytes(nullptr, bytes, static_cast<CFIndex>(size), encoding, external);
}

struct Written {
    CFIndex characters;
    std::vector<UInt8> bytes;
};

Written encode(CFStringRef str, CFStringEncoding encoding, UInt8 lossByte, bool external,
               CFIndex limit) {
    std::vector<UInt8> buffer(static_cast<std::size_t>(limit) + 1, 0xA5);
    CFIndex used = -1;
    const CFIndex characters =
        CFStringGetBytes(str, CFRangeMake(0, CFStringGetLength(str)), encoding, lossByte, external,
                         buffer.data(), limit, &used);
    require(used >= 0 && used <= limit);
    require(buffer[static_cast<std::size_t>(limit)] == 0xA5);
    buffer.resize(static_cast<std::size_t>(used));
    return {characters, buffer};
}

// The bytes written are the characters counted, no more and no fewer.
void checkPrefix(CFStringRef str, const Written& written, const Encoding& encoding) {
    CFStringRef back = decode(written.bytes.data(), written.bytes.size(), encoding.id, false);
    require(back != nullptr);
    const auto prefix = textOf(str).substr(0, static_cast<std::size_t>(written.characters));
    require(writtenForm(textOf(back), encoding) == writtenForm(prefix, encoding));
    CFRelease(back);
}

void checkEncoding(const UInt8* data, std::size_t size, const Encoding& encoding, CFIndex cut) {
    CFStringRef str = decode(data, size, encoding.id, false);
    if (!str) return;
    const CFIndex length = CFStringGetLength(str);
    const CFIndex maximum = CFStringGetMaximumSizeForEncoding(length, encoding.id);
    require(maximum >= 0);

    CFIndex measured = -1;
    const CFIndex counted =
        CFStringGetBytes(str, CFRangeMake(0, length), encoding.id, 0, false, nullptr, 0, &measured);
    const Written whole = encode(str, encoding.id, 0, false, maximum);
    require(whole.characters == counted && static_cast<CFIndex>(whole.bytes.size()) == measured);
    checkPrefix(str, whole, encoding);
    if (encoding.exactRoundTrip) {
        require(whole.characters == length);
        require(whole.bytes.size() == size &&
                std::equal(whole.bytes.begin(), whole.bytes.end(), data));
    }

    const Written limited = encode(str, encoding.id, 0, false, std::min(cut, maximum));
    require(limited.characters <= whole.characters);
    checkPrefix(str, limited, encoding);

    const Written lossy = encode(str, encoding.id, '?', true, maximum);
    require(lossy.characters == length);

    if (encoding.marked) {
        CFStringRef external = decode(lossy.bytes.data(), lossy.bytes.size(), encoding.id, true);
        require(external != nullptr && textOf(external) == textOf(str));
        CFRelease(external);
    }
    CFRelease(str);
}

struct ShiftJISCodecs {
    qvplat::ShiftJISCodec ours;
    std::unique_ptr<qvplat::IcuCodec> icu = qvplat::IcuCodec::open(
        "windows-31j", qvplat::JisCodePoints::Accepted, qvplat::ControlCodes::SwappedByConverter);
};

void checkSameDecoding(ShiftJISCodecs& codecs, std::span<const UInt8> bytes) {
    for (qvplat::InvalidBytes policy :
         {qvplat::InvalidBytes::Fail, qvplat::InvalidBytes::Replace}) {
        std::u16string ours, icu;
        const bool valid =
            codecs.ours.decode(bytes, qvplat::Representation::Internal, policy, ours);
        require(valid == codecs.icu->decode(bytes, qvplat::Representation::Internal, policy, icu));
        require(!valid || ours == icu);
    }
}

Written encodeWith(qvplat::TextCodec& codec, std::u16string_view text, UInt8 lossByte,
                   CFIndex limit) {
    std::vector<UInt8> buffer(static_cast<std::size_t>(limit) + 1, 0xA5);
    qvplat::ByteSink sink(buffer.data(), limit);
    const CFIndex characters =
        codec.encode(text, qvplat::EncodeOptions{.lossByte = lossByte}, sink);
    // Nothing is written past the bytes counted.
    require(std::all_of(buffer.begin() + sink.used(), buffer.end(),
                        [](UInt8 byte) { return byte == 0xA5; }));
    buffer.resize(static_cast<std::size_t>(sink.used()));
    return {characters, buffer};
}

void checkSameEncoding(ShiftJISCodecs& codecs, const UInt8* data, std::size_t size, CFIndex cut) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const auto roomy = static_cast<CFIndex>(text.size() * 2);
    for (UInt8 lossByte : {UInt8{0}, UInt8{'?'}}) {
        for (CFIndex limit : {roomy, std::min(cut, roomy)}) {
            const Written ours = encodeWith(codecs.ours, text, lossByte, limit);
            const Written icu = encodeWith(*codecs.icu, text, lossByte, limit);
            require(ours.characters == icu.characters && ours.bytes == icu.bytes);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::size_t liveBefore = qvplat::Object::liveCount();
    // The first byte, when there is one, also sets a buffer limit to cut conversions at.
    const CFIndex cut = size > 0 ? data[0] % 24 : 0;
    for (const Encoding& encoding : kEncodings) checkEncoding(data, size, encoding, cut);
    static ShiftJISCodecs shiftJis;
    checkSameDecoding(shiftJis, {data, size});
    checkSameEncoding(shiftJis, data, size, cut);
    require(qvplat::Object::liveCount() == liveBefore);
    return 0;
}
