#pragma once
// Conversion between the UTF-16 text of platform strings and byte encodings. Private to
// Platform/.

#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CFString.h"

namespace qvplat {

// What a decoder does with bytes that are not valid in its encoding.
enum class InvalidBytes { Fail, Replace };

// An external representation carries a byte-order mark (UTF-16 and UTF-32 only).
enum class Representation { Internal, External };

struct EncodeOptions {
    // 0: stop before the first character the encoding cannot represent.
    UInt8 lossByte = 0;
    Representation representation = Representation::Internal;
};

// Where encoded bytes go: a caller's buffer of `capacity` bytes, or nowhere (measuring
// only, without limit) when the buffer is null.
class ByteSink {
public:
    ByteSink(UInt8* buffer, CFIndex capacity)
        : buffer_(buffer), capacity_(buffer ? capacity : std::numeric_limits<CFIndex>::max()) {}
    // Counts the bytes that would fit in `capacity` without writing any.
    static ByteSink counting(CFIndex capacity) {
        ByteSink sink(nullptr, 0);
        sink.capacity_ = capacity;
        return sink;
    }

    bool hasRoom(CFIndex count) const { return count <= room(); }
    CFIndex room() const { return capacity_ - used_; }
    void put(const UInt8* bytes, CFIndex count) {
        if (buffer_) std::memcpy(buffer_ + used_, bytes, static_cast<std::size_t>(count));
        used_ += count;
    }
    // For encoders that write in place: where the next byte goes (null when not writing),
    // then how many bytes they wrote there.
    UInt8* cursor() const { return buffer_ ? buffer_ + used_ : nullptr; }
    void advance(CFIndex count) { used_ += count; }
    CFIndex used() const { return used_; }

private:
    UInt8* buffer_;
    CFIndex capacity_;
    CFIndex used_ = 0;
};

// One encoding's decoder and encoder. A codec keeps its converter open between calls.
class TextCodec {
public:
    TextCodec() = default;
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;
    virtual ~TextCodec() = default;

    // Replaces `out` with the text of all of `bytes`; false when they are not valid and
    // the policy is Fail.
    virtual bool decode(std::span<const UInt8> bytes, Representation representation,
                        InvalidBytes policy, std::u16string& out) = 0;
    // Encodes `text` from its start into `sink`, whole characters only, stopping before a
    // character whose bytes do not fit and, with loss byte 0, before one the encoding
    // cannot represent. Returns the number of UTF-16 units converted.
    virtual CFIndex encode(std::u16string_view text, const EncodeOptions& options,
                           ByteSink& sink) = 0;
    // Upper bounds: bytes for one UTF-16 unit, and bytes once per text (marks, escapes).
    virtual CFIndex maxBytesPerUnit() const = 0;
    virtual CFIndex maxBytesPerText() const { return 0; }
};

// The codec serving `encoding`, opened on first use and kept; null for an encoding this
// platform does not offer.
TextCodec* textCodec(CFStringEncoding encoding);

// The text of `bytes`, or nothing when the encoding is unknown or (policy Fail) the bytes
// are not valid in it.
std::optional<std::u16string> decodeText(std::span<const UInt8> bytes, CFStringEncoding encoding,
                                         Representation representation, InvalidBytes policy);

}  // namespace qvplat
