// Decodes the input in each encoding. Whatever decodes is written back through
// CFStringGetBytes, and the bytes written must decode to exactly the characters it says it
// converted, whole or cut short by a buffer limit; a loss byte must let every character
// through; no size may pass CFStringGetMaximumSizeForEncoding. Where the encoding
// guarantees it, the bytes come back exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

struct Encoding {
    CFStringEncoding id;
    // Valid bytes decode and encode back to themselves.
    bool exactRoundTrip;
    // Carries a byte-order mark in its external representation.
    bool marked;
};

const Encoding kEncodings[] = {
    {kCFStringEncodingShiftJIS, false, false},      {kCFStringEncodingMacJapanese, false, false},
    {kCFStringEncodingISO_2022_JP, false, false},   {kCFStringEncodingEUC_JP, false, false},
    {kCFStringEncodingUTF8, true, false},           {kCFStringEncodingUTF16, true, true},
    {kCFStringEncodingUTF16BE, true, false},        {kCFStringEncodingUTF16LE, true, false},
    {kCFStringEncodingUTF32, true, true},           {kCFStringEncodingASCII, true, false},
    {kCFStringEncodingISOLatin1, true, false},      {kCFStringEncodingMacRoman, false, false},
    {kCFStringEncodingWindowsLatin1, false, false},
};

void require(bool condition) {
    if (!condition) std::abort();
}

std::u16string_view textOf(CFStringRef str) { return qvplat::String::view(str); }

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
void checkPrefix(CFStringRef str, const Written& written, CFStringEncoding encoding) {
    CFStringRef back = decode(written.bytes.data(), written.bytes.size(), encoding, false);
    require(back != nullptr);
    require(textOf(back) == textOf(str).substr(0, static_cast<std::size_t>(written.characters)));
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
    checkPrefix(str, whole, encoding.id);
    if (encoding.exactRoundTrip) {
        require(whole.characters == length);
        require(whole.bytes.size() == size &&
                std::equal(whole.bytes.begin(), whole.bytes.end(), data));
    }

    const Written limited = encode(str, encoding.id, 0, false, std::min(cut, maximum));
    require(limited.characters <= whole.characters);
    checkPrefix(str, limited, encoding.id);

    const Written lossy = encode(str, encoding.id, '?', true, maximum);
    require(lossy.characters == length);

    if (encoding.marked) {
        CFStringRef external = decode(lossy.bytes.data(), lossy.bytes.size(), encoding.id, true);
        require(external != nullptr && textOf(external) == textOf(str));
        CFRelease(external);
    }
    CFRelease(str);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::size_t liveBefore = qvplat::Object::liveCount();
    // The first byte, when there is one, also sets a buffer limit to cut conversions at.
    const CFIndex cut = size > 0 ? data[0] % 24 : 0;
    for (const Encoding& encoding : kEncodings) checkEncoding(data, size, encoding, cut);
    require(qvplat::Object::liveCount() == liveBefore);
    return 0;
}
