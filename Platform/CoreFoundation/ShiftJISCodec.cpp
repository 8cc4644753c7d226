#include "Platform/CoreFoundation/ShiftJISCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Platform/CoreFoundation/Cp932Tables.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// ASCII goes a block at a time. Each block is copied out whole, ASCII or not, while its bytes
// are or-ed together to see whether it was: one plain loop without a branch, which the compiler
// turns into vector instructions. The block is read into a local copy first, so that the
// compiler knows the stores cannot change it, and the loop is not unrolled, which would leave
// the compiler sixteen scalar steps to vectorise instead of a loop.
constexpr std::size_t kBlock = 16;

// The text never has fewer units than bytes are left, so a whole block always fits.
bool widenedAsciiBlock(const UInt8* in, char16_t* out) {
    UInt8 block[kBlock];
    std::memcpy(block, in, kBlock);
    UInt8 any = 0;
#pragma GCC unroll 1
    for (std::size_t i = 0; i < kBlock; ++i) {
        out[i] = block[i];
        any |= block[i];
    }
    return any < 0x80;
}

// Writes the block's units as bytes, ASCII or not, and tells whether they were.
bool narrowedAsciiBlock(const char16_t* units, UInt8* out) {
    char16_t block[kBlock];
    std::memcpy(block, units, sizeof block);
    char16_t any = 0;
#pragma GCC unroll 1
    for (std::size_t i = 0; i < kBlock; ++i) {
        out[i] = static_cast<UInt8>(block[i]);
        any |= block[i];
    }
    return any < 0x80;
}

// Encoded bytes written to a scratch buffer, a piece of the text at a time, and from there
// to the sink. The scratch has room for two bytes a unit, the most a character takes, and a
// block beyond, so nothing needs its room checked, and the writing may run ahead of itself (a
// block of units before it knows them ASCII, two bytes for a one-byte code): what follows
// writes over it, and only the bytes counted reach the sink.
class ScratchOutput {
public:
    explicit ScratchOutput(UInt8* at) : start_(at), at_(at) {}
    static bool fits(std::size_t) { return true; }
    void put(UInt8 byte) { *at_++ = byte; }
    // Both bytes, whatever the length: the second of a one-byte code is written over.
    void putCode(const cp932::CodeBytes& bytes, unsigned length) {
        std::memcpy(at_, &bytes, 2);
        at_ += length;
    }
    bool putAsciiBlock(const char16_t* units) {
        if (!narrowedAsciiBlock(units, at_)) return false;
        at_ += kBlock;
        return true;
    }
    const UInt8* bytes() const { return start_; }
    CFIndex used() const { return at_ - start_; }

private:
    UInt8* start_;
    UInt8* at_;
};

// Encoded bytes written straight into a sink's buffer that may run out before the text does,
// each character only where it fits whole, and nothing beyond it.
class BufferOutput {
public:
    BufferOutput(UInt8* at, CFIndex room) : start_(at), at_(at), end_(at + room) {}
    bool fits(std::size_t count) const { return static_cast<std::size_t>(end_ - at_) >= count; }
    void put(UInt8 byte) { *at_++ = byte; }
    void putCode(const cp932::CodeBytes& bytes, unsigned length) {
        *at_++ = bytes.first;
        if (length == 2) *at_++ = bytes.second;
    }
    bool putAsciiBlock(const char16_t* units) {
        UInt8 block[kBlock];
        if (!narrowedAsciiBlock(units, block)) return false;
        std::memcpy(at_, block, kBlock);
        at_ += kBlock;
        return true;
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
    void putCode(const cp932::CodeBytes&, unsigned length) { used_ += length; }
    bool putAsciiBlock(const char16_t* units) {
        UInt8 block[kBlock];
        if (!narrowedAsciiBlock(units, block)) return false;
        used_ += kBlock;
        return true;
    }
    CFIndex used() const { return used_; }

private:
    CFIndex room_;
    CFIndex used_ = 0;
};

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
Uncoded uncoded(const char16_t* at, const char16_t* end) {
    const char16_t unit = *at;
    if (unit >= 0xD800 && unit < 0xDC00 && end - at >= 2 && at[1] >= 0xDC00 && at[1] < 0xE000) {
        const char32_t point = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (at[1] - 0xDC00);
        return {2, leftOutBeyondBmp(point)};
    }
    return {1, cp932::kCodeBytes[unit].first == cp932::kLeftOut};
}

template <class Output>
CFIndex encodeUnits(std::u16string_view text, UInt8 lossByte, Output& out) {
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* at = begin;
    while (at < end) {
        if (end - at >= std::ptrdiff_t{kBlock} && out.fits(kBlock) && out.putAsciiBlock(at)) {
            at += kBlock;
            continue;
        }
        // Then a block's worth of units one at a time, ASCII or not, each through the table
        // and with no branch on its length, so that text mixing short runs of ASCII and kana
        // costs no mispredictions; four a turn, so that the table's loads overlap.
        const char16_t* const stop = at + std::min(std::ptrdiff_t{kBlock}, end - at);
#pragma GCC unroll 4
        for (; at < stop; ++at) {
            const cp932::CodeBytes bytes = cp932::kCodeBytes[*at];
            if (bytes.first >= cp932::kLeftOut) break;
            const unsigned length = cp932::codeLength(*at);
            if (!out.fits(length)) return at - begin;
            out.putCode(bytes, length);
        }
        if (at == stop) continue;
        const Uncoded character = uncoded(at, end);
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

// A piece of text, small enough that its bytes stay in the first-level cache on their way
// through the scratch buffer.
constexpr std::size_t kPieceUnits = 2048;

CFIndex encodeByPieces(std::u16string_view text, UInt8 lossByte, ByteSink& sink) {
    alignas(64) UInt8 scratch[kPieceUnits * 2 + kBlock];
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t count = std::min(kPieceUnits, text.size() - done);
        const bool last = done + count == text.size();
        if (!last && text[done + count - 1] >= 0xD800 && text[done + count - 1] < 0xDC00) {
            --count;  // a surrogate pair stays in one piece
        }
        ScratchOutput out(scratch);
        const auto units =
            static_cast<std::size_t>(encodeUnits(text.substr(done, count), lossByte, out));
        sink.put(out.bytes(), out.used());
        done += units;
        if (units < count) break;
    }
    return static_cast<CFIndex>(done);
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
    // Bytes that are no character fail the text, or stand for one replacement character.
    auto refused = [&] {
        if (policy == InvalidBytes::Fail) return false;
        *to++ = kReplacement;
        return true;
    };
    bool valid = true;
    // Every byte but the last has one after it, so a lead byte needs no check for its trail.
    const UInt8* const last = bytes.empty() ? end : end - 1;
    while (valid && in < last) {
        if (end - in >= std::ptrdiff_t{kBlock} && widenedAsciiBlock(in, to)) {
            in += kBlock;
            to += kBlock;
            continue;
        }
        // Then a block's worth of bytes a character at a time, ASCII or not, so that text
        // mixing short runs of ASCII and kana pays one misprediction at a change, not three.
        const UInt8* const stop = std::min(in + kBlock, last);
        char16_t unit = 0;
        while (in < stop) {
            const UInt8 byte = *in;
            const unsigned row = cp932::leadRow(byte);
            if (row < cp932::kLeadCount) {
                if ((unit = cp932::kTwoByte[row * 256 + in[1]]) == cp932::kNoCharacter) break;
                in += 2;
            } else {
                if ((unit = cp932::kSingle[byte]) == cp932::kNoCharacter) break;
                ++in;
            }
            *to++ = unit;
        }
        if (in >= stop) continue;
        // A pair that is no character is refused whole when its second byte could be a trail;
        // otherwise that byte is read afresh.
        in += cp932::leadRow(*in) < cp932::kLeadCount && shiftjis::isTrailByte(in[1]) ? 2 : 1;
        valid = refused();
    }
    if (valid && in < end) {
        // The last byte: a lead byte there begins no character.
        const UInt8 byte = *in;
        const char16_t unit =
            cp932::leadRow(byte) < cp932::kLeadCount ? cp932::kNoCharacter : cp932::kSingle[byte];
        if (unit != cp932::kNoCharacter) {
            *to++ = unit;
        } else {
            valid = refused();
        }
    }
    out.resize(static_cast<std::size_t>(to - start));
    return valid;
}

CFIndex ShiftJISCodec::encode(std::u16string_view text, const EncodeOptions& options,
                              ByteSink& sink) {
    UInt8* const cursor = sink.cursor();
    if (!cursor) return encodeInto(text, options.lossByte, CountingOutput(sink.room()), sink);
    if (sink.room() / 2 < static_cast<CFIndex>(text.size())) {
        return encodeInto(text, options.lossByte, BufferOutput(cursor, sink.room()), sink);
    }
    return encodeByPieces(text, options.lossByte, sink);
}

}  // namespace qvplat
