#include "Platform/CoreFoundation/ShiftJISCodec.h"

#include <algorithm>
#include <cstdint>

#include "Platform/CoreFoundation/Cp932Tables.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
// ASCII goes a block at a time; the loops over a block are plain ones, which the compiler
// turns into vector instructions.
constexpr std::size_t kBlock = 16;

void widenAscii(const UInt8*& in, const UInt8* end, char16_t*& out) {
    while (static_cast<std::size_t>(end - in) >= kBlock) {
        unsigned char any = 0;
        for (std::size_t i = 0; i < kBlock; ++i) any |= in[i];
        if (any & 0x80) break;
        for (std::size_t i = 0; i < kBlock; ++i) out[i] = in[i];
        in += kBlock;
        out += kBlock;
    }
    while (in < end && *in < 0x80) *out++ = *in++;
}

// Encoded bytes written straight into the sink's buffer.
class BufferOutput {
public:
    BufferOutput(UInt8* at, CFIndex room) : start_(at), at_(at), end_(at + room) {}
    bool fits(std::size_t count) const { return static_cast<std::size_t>(end_ - at_) >= count; }
    void put(UInt8 byte) { *at_++ = byte; }
    void putCode(std::uint16_t code) {
        if (code > 0xFF) *at_++ = static_cast<UInt8>(code >> 8);
        *at_++ = static_cast<UInt8>(code);
    }
    void putAsciiBlock(const char16_t* units) {
        for (std::size_t i = 0; i < kBlock; ++i) at_[i] = static_cast<UInt8>(units[i]);
        at_ += kBlock;
    }
    CFIndex used() const { return at_ - start_; }

private:
    UInt8* start_;
    UInt8* at_;
    UInt8* end_;
};

// Encoded bytes only counted, for a sink that measures.
class CountingOutput {
public:
    explicit CountingOutput(CFIndex room) : room_(room) {}
    bool fits(std::size_t count) const { return static_cast<std::size_t>(room_ - used_) >= count; }
    void put(UInt8) { ++used_; }
    void putCode(std::uint16_t code) { used_ += code > 0xFF ? 2 : 1; }
    void putAsciiBlock(const char16_t*) { used_ += kBlock; }
    CFIndex used() const { return used_; }

private:
    CFIndex room_;
    CFIndex used_ = 0;
};

template <class Output>
void narrowAscii(const char16_t*& at, const char16_t* end, Output& out) {
    while (static_cast<std::size_t>(end - at) >= kBlock && out.fits(kBlock)) {
        char16_t any = 0;
        for (std::size_t i = 0; i < kBlock; ++i) any |= at[i];
        if (any >= 0x80) break;
        out.putAsciiBlock(at);
        at += kBlock;
    }
    while (at < end && *at < 0x80 && out.fits(1)) out.put(static_cast<UInt8>(*at++));
}

bool leftOutBeyondBmp(char32_t point) {
    const auto* ranges = cp932::kLeftOutBeyondBmp;
    const auto* end = ranges + cp932::kLeftOutBeyondBmpCount;
    const auto* found = std::lower_bound(
        ranges, end, point, [](const cp932::CodePointRange& r, char32_t p) { return r.last < p; });
    return found != end && found->first <= point;
}

// The units at `at` that make one character without a code, a surrogate pair or one unit, and
// whether they are left out rather than stood for by the loss byte.
struct Uncoded {
    std::size_t units;
    bool leftOut;
};
Uncoded uncoded(const char16_t* at, const char16_t* end, std::uint16_t code) {
    const char16_t unit = *at;
    if (unit >= 0xD800 && unit < 0xDC00 && end - at >= 2 && at[1] >= 0xDC00 && at[1] < 0xE000) {
        const char32_t point = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (at[1] - 0xDC00);
        return {2, leftOutBeyondBmp(point)};
    }
    return {1, code == cp932::kLeftOut};
}

template <class Output>
CFIndex encodeUnits(std::u16string_view text, UInt8 lossByte, Output& out) {
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* at = begin;
    while (at < end) {
        const char16_t unit = *at;
        if (unit < 0x80) {
            if (!out.fits(1)) break;
            narrowAscii(at, end, out);
            continue;
        }
        const std::uint16_t code = cp932::kCodes[unit];
        if (code < cp932::kLeftOut) {
            if (!out.fits(code > 0xFF ? 2 : 1)) break;
            out.putCode(code);
            ++at;
            continue;
        }
        const Uncoded character = uncoded(at, end, code);
        if (!character.leftOut) {
            if (lossByte == 0 || !out.fits(1)) break;
            out.put(lossByte);
        }
        at += character.units;
    }
    return at - begin;
}

template <class Output>
CFIndex encodeInto(std::u16string_view text, UInt8 lossByte, Output out, ByteSink& sink) {
    const CFIndex units = encodeUnits(text, lossByte, out);
    sink.advance(out.used());
    return units;
}

}  // namespace

bool isShiftJISEncoding(CFStringEncoding encoding) {
    return encoding == kCFStringEncodingMacJapanese || encoding == kCFStringEncodingShiftJIS ||
           encoding == kCFStringEncodingDOSJapanese;
}

bool ShiftJISCodec::decode(std::span<const UInt8> bytes, Representation, InvalidBytes policy,
                           std::u16string& out) {
    // Never more units than bytes.
    out.resize(bytes.size());
    const UInt8* in = bytes.data();
    const UInt8* const end = in + bytes.size();
    char16_t* const start = out.data();
    char16_t* to = start;
    while (in < end) {
        const UInt8 byte = *in;
        if (byte < 0x80) {
            widenAscii(in, end, to);
            continue;
        }
        const unsigned row = cp932::leadRow(byte);
        char16_t unit = 0;
        std::size_t length = 1;
        if (row < cp932::kLeadCount) {
            if (end - in >= 2) {
                unit = cp932::kTwoByte[row * 256 + in[1]];
                // A pair that is no character is refused whole when its second byte could be
                // a trail; otherwise that byte is read afresh.
                if (unit || shiftjis::isTrailByte(in[1])) length = 2;
            }
        } else {
            unit = cp932::kHighSingle[byte - 0x80];
        }
        in += length;
        if (!unit) {
            if (policy == InvalidBytes::Fail) {
                out.resize(static_cast<std::size_t>(to - start));
                return false;
            }
            unit = kReplacement;
        }
        *to++ = unit;
    }
    out.resize(static_cast<std::size_t>(to - start));
    return true;
}

CFIndex ShiftJISCodec::encode(std::u16string_view text, const EncodeOptions& options,
                              ByteSink& sink) {
    if (UInt8* cursor = sink.cursor()) {
        return encodeInto(text, options.lossByte, BufferOutput(cursor, sink.room()), sink);
    }
    return encodeInto(text, options.lossByte, CountingOutput(sink.room()), sink);
}

}  // namespace qvplat
