#pragma once
// The Unicode encoding forms: UTF-8, UTF-16 and UTF-32 in either byte order. Private to
// Platform/.

#include <bit>

#include "Platform/CoreFoundation/TextEncoding.h"

namespace qvplat {

enum class ByteOrder { Big, Little };
inline constexpr ByteOrder kHostOrder =
    std::endian::native == std::endian::little ? ByteOrder::Little : ByteOrder::Big;

// Whether the external representation reads and writes a byte-order mark: so for the
// host-order forms, not for those whose order the encoding names.
enum class ByteOrderMark { Ignored, ReadAndWritten };

class Utf8Codec final : public TextCodec {
public:
    bool decode(std::span<const UInt8> bytes, Representation representation, InvalidBytes policy,
                std::u16string& out) override;
    CFIndex encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) override;
    // A surrogate pair is two units and four bytes.
    CFIndex maxBytesPerUnit() const override { return 3; }
};

// UTF-16 holds any sequence of units, lone surrogates included, so bytes of even length
// always decode and encode back to themselves.
class Utf16Codec final : public TextCodec {
public:
    Utf16Codec(ByteOrder order, ByteOrderMark mark) : order_(order), mark_(mark) {}

    bool decode(std::span<const UInt8> bytes, Representation representation, InvalidBytes policy,
                std::u16string& out) override;
    CFIndex encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) override;
    CFIndex maxBytesPerUnit() const override { return 2; }
    CFIndex maxBytesPerText() const override { return mark_ == ByteOrderMark::Ignored ? 0 : 2; }

private:
    ByteOrder order_;
    ByteOrderMark mark_;
};

class Utf32Codec final : public TextCodec {
public:
    Utf32Codec(ByteOrder order, ByteOrderMark mark) : order_(order), mark_(mark) {}

    bool decode(std::span<const UInt8> bytes, Representation representation, InvalidBytes policy,
                std::u16string& out) override;
    CFIndex encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) override;
    CFIndex maxBytesPerUnit() const override { return 4; }
    CFIndex maxBytesPerText() const override { return mark_ == ByteOrderMark::Ignored ? 0 : 4; }

private:
    ByteOrder order_;
    ByteOrderMark mark_;
};

}  // namespace qvplat
