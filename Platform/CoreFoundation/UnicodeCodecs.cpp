#include "Platform/CoreFoundation/UnicodeCodecs.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>

namespace qvplat {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char16_t kReplacement = 0xFFFD;

ByteOrder opposite(ByteOrder order) {
    return order == ByteOrder::Big ? ByteOrder::Little : ByteOrder::Big;
}

// Reads or writes one code unit of `size` bytes in `order`.
char32_t readUnit(const UInt8* bytes, int size, ByteOrder order) {
    char32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int index = order == ByteOrder::Big ? i : size - 1 - i;
        value = (value << 8) | bytes[index];
    }
    return value;
}

void writeUnit(UInt8* bytes, int size, ByteOrder order, char32_t value) {
    for (int i = 0; i < size; ++i) {
        const int index = order == ByteOrder::Big ? size - 1 - i : i;
        bytes[index] = static_cast<UInt8>(value >> (8 * i));
    }
}

// Skips a leading byte-order mark and answers the order it names; without one, `order`.
ByteOrder readByteOrderMark(std::span<const UInt8>& bytes, int unitSize, ByteOrder order) {
    if (bytes.size() < static_cast<std::size_t>(unitSize)) return order;
    const char32_t first = readUnit(bytes.data(), unitSize, order);
    const char32_t swapped = readUnit(bytes.data(), unitSize, opposite(order));
    if (first != kByteOrderMark && swapped != kByteOrderMark) return order;
    bytes = bytes.subspan(static_cast<std::size_t>(unitSize));
    return first == kByteOrderMark ? order : opposite(order);
}

bool putByteOrderMark(ByteSink& sink, int unitSize, ByteOrder order) {
    if (!sink.hasRoom(unitSize)) return false;
    UInt8 mark[4];
    writeUnit(mark, unitSize, order, kByteOrderMark);
    sink.put(mark, unitSize);
    return true;
}

// Units a character starting at `index` takes: 2 for a surrogate pair, otherwise 1.
std::size_t characterUnits(std::u16string_view text, std::size_t index) {
    return U16_IS_LEAD(text[index]) && index + 1 < text.size() && U16_IS_TRAIL(text[index + 1]) ? 2
                                                                                                : 1;
}

void writeUtf8(UInt8* out, char32_t c, int count) {
    switch (count) {
        case 1:
            out[0] = static_cast<UInt8>(c);
            break;
        case 2:
            out[0] = static_cast<UInt8>(0xC0 | (c >> 6));
            out[1] = static_cast<UInt8>(0x80 | (c & 0x3F));
            break;
        case 3:
            out[0] = static_cast<UInt8>(0xE0 | (c >> 12));
            out[1] = static_cast<UInt8>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<UInt8>(0x80 | (c & 0x3F));
            break;
        default:
            out[0] = static_cast<UInt8>(0xF0 | (c >> 18));
            out[1] = static_cast<UInt8>(0x80 | ((c >> 12) & 0x3F));
            out[2] = static_cast<UInt8>(0x80 | ((c >> 6) & 0x3F));
            out[3] = static_cast<UInt8>(0x80 | (c & 0x3F));
            break;
    }
}

}  // namespace

bool Utf8Codec::decode(std::span<const UInt8> bytes, Representation representation,
                       InvalidBytes policy, std::u16string& out) {
    static constexpr UInt8 kMark[] = {0xEF, 0xBB, 0xBF};
    if (representation == Representation::External && bytes.size() >= 3 &&
        std::equal(kMark, kMark + 3, bytes.begin())) {
        bytes = bytes.subspan(3);
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    out.resize(bytes.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const char*>(bytes.data());
    const auto sourceLength = static_cast<int32_t>(bytes.size());
    const auto capacity = static_cast<int32_t>(out.size());
    if (policy == InvalidBytes::Fail) {
        u_strFromUTF8(out.data(), capacity, &length, source, sourceLength, &status);
    } else {
        u_strFromUTF8WithSub(out.data(), capacity, &length, source, sourceLength, kReplacement,
                             nullptr, &status);
    }
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<std::size_t>(length));
    return true;
}

CFIndex Utf8Codec::encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) {
    UInt8* out = sink.cursor();
    const CFIndex room = sink.room();
    CFIndex used = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        char32_t c = text[index];
        std::size_t units = 1;
        int count = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (U16_IS_SURROGATE(c)) {
            units = characterUnits(text, index);
            if (units == 2) {
                c = U16_GET_SUPPLEMENTARY(c, text[index + 1]);
                count = 4;
            } else if (options.lossByte != 0) {
                c = options.lossByte;
                count = 1;
            } else {
                break;  // a lone surrogate has no UTF-8 form
            }
        }
        if (room - used < count) break;
        if (out) writeUtf8(out + used, c, count);
        used += count;
        index += units;
    }
    sink.advance(used);
    return static_cast<CFIndex>(index);
}

bool Utf16Codec::decode(std::span<const UInt8> bytes, Representation representation,
                        InvalidBytes policy, std::u16string& out) {
    ByteOrder order = order_;
    if (representation == Representation::External && mark_ == ByteOrderMark::ReadAndWritten) {
        order = readByteOrderMark(bytes, 2, order_);
    }
    const bool oddByte = bytes.size() % 2 != 0;
    if (oddByte && policy == InvalidBytes::Fail) return false;
    const std::size_t units = bytes.size() / 2;
    out.resize(units + (oddByte ? 1 : 0));
    if (order == kHostOrder) {
        std::memcpy(out.data(), bytes.data(), units * 2);
    } else {
        for (std::size_t i = 0; i < units; ++i) {
            out[i] = static_cast<char16_t>(readUnit(bytes.data() + 2 * i, 2, order));
        }
    }
    if (oddByte) out.back() = kReplacement;
    return true;
}

CFIndex Utf16Codec::encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) {
    if (options.representation == Representation::External &&
        mark_ == ByteOrderMark::ReadAndWritten && !putByteOrderMark(sink, 2, order_)) {
        return 0;
    }
    std::size_t fit = std::min<std::size_t>(text.size(), static_cast<std::size_t>(sink.room() / 2));
    if (fit > 0 && fit < text.size() && characterUnits(text, fit - 1) == 2) --fit;
    if (order_ == kHostOrder) {
        sink.put(reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(fit * 2));
        return static_cast<CFIndex>(fit);
    }
    for (std::size_t i = 0; i < fit; ++i) {
        UInt8 unit[2];
        writeUnit(unit, 2, order_, text[i]);
        sink.put(unit, 2);
    }
    return static_cast<CFIndex>(fit);
}

bool Utf32Codec::decode(std::span<const UInt8> bytes, Representation representation,
                        InvalidBytes policy, std::u16string& out) {
    ByteOrder order = order_;
    if (representation == Representation::External && mark_ == ByteOrderMark::ReadAndWritten) {
        order = readByteOrderMark(bytes, 4, order_);
    }
    if (bytes.size() % 4 != 0 && policy == InvalidBytes::Fail) return false;
    out.clear();
    out.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const char32_t c = readUnit(bytes.data() + at, 4, order);
        if (c > 0x10FFFF || U_IS_SURROGATE(c)) {
            if (policy == InvalidBytes::Fail) return false;
            out.push_back(kReplacement);
        } else if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    if (bytes.size() % 4 != 0) out.push_back(kReplacement);
    return true;
}

CFIndex Utf32Codec::encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) {
    if (options.representation == Representation::External &&
        mark_ == ByteOrderMark::ReadAndWritten && !putByteOrderMark(sink, 4, order_)) {
        return 0;
    }
    std::size_t index = 0;
    while (index < text.size() && sink.hasRoom(4)) {
        const std::size_t units = characterUnits(text, index);
        char32_t c = text[index];
        if (units == 2) {
            c = U16_GET_SUPPLEMENTARY(c, text[index + 1]);
        } else if (U16_IS_SURROGATE(c)) {
            if (options.lossByte == 0) break;  // a lone surrogate is not a code point
            c = options.lossByte;
        }
        UInt8 unit[4];
        writeUnit(unit, 4, order_, c);
        sink.put(unit, 4);
        index += units;
    }
    return static_cast<CFIndex>(index);
}

}  // namespace qvplat
