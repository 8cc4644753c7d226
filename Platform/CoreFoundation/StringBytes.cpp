// Strings made from bytes in an encoding, and their text written back as bytes.
#include <cstring>

#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/TextEncoding.h"

namespace {

using qvplat::String;

qvplat::Representation representation(Boolean isExternalRepresentation) {
    return isExternalRepresentation ? qvplat::Representation::External
                                    : qvplat::Representation::Internal;
}

CFStringRef createFromBytes(std::span<const UInt8> bytes, CFStringEncoding encoding,
                            qvplat::Representation form) {
    auto text = qvplat::decodeText(bytes, encoding, form, qvplat::InvalidBytes::Fail);
    return text ? String::create(std::move(*text)) : nullptr;
}

// Converts the whole of `str` into `buffer` (at most `capacity` bytes); the byte count, or
// nothing when the text does not fit or does not convert whole.
std::optional<CFIndex> convertWhole(CFStringRef str, CFStringEncoding encoding, UInt8* buffer,
                                    CFIndex capacity) {
    if (!str) return std::nullopt;
    const CFIndex length = CFStringGetLength(str);
    CFIndex used = 0;
    const CFIndex converted =
        CFStringGetBytes(str, CFRangeMake(0, length), encoding, 0, false, buffer, capacity, &used);
    if (converted != length) return std::nullopt;
    return used;
}

}  // namespace

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation) {
    if (numBytes < 0 || (!bytes && numBytes > 0)) return nullptr;
    return createFromBytes({bytes, static_cast<std::size_t>(numBytes)}, encoding,
                           representation(isExternalRepresentation));
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cString,
                                      CFStringEncoding encoding) {
    if (!cString) return nullptr;
    return createFromBytes({reinterpret_cast<const UInt8*>(cString), std::strlen(cString)},
                           encoding, qvplat::Representation::Internal);
}

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, ConstStr255Param pString,
                                           CFStringEncoding encoding) {
    if (!pString) return nullptr;
    return createFromBytes({pString + 1, pString[0]}, encoding, qvplat::Representation::Internal);
}

CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen,
                         CFIndex* usedBufLen) {
    if (usedBufLen) *usedBufLen = 0;
    const std::u16string_view text = String::view(str);
    qvplat::TextCodec* codec = qvplat::textCodec(encoding);
    if (!str || !codec || !qvplat::isValidRange(range, text.size())) return 0;
    if (buffer && maxBufLen < 0) return 0;
    qvplat::ByteSink sink(buffer, buffer ? maxBufLen : 0);
    const qvplat::EncodeOptions options{.lossByte = lossByte,
                                        .representation = representation(isExternalRepresentation)};
    const CFIndex converted = codec->encode(qvplat::subview(text, range), options, sink);
    if (usedBufLen) *usedBufLen = sink.used();
    return converted;
}

Boolean CFStringGetCString(CFStringRef str, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
    if (!buffer || bufferSize <= 0) return false;
    auto used = convertWhole(str, encoding, reinterpret_cast<UInt8*>(buffer), bufferSize - 1);
    buffer[used ? *used : 0] = '\0';
    return used.has_value();
}

Boolean CFStringGetPascalString(CFStringRef str, StringPtr buffer, CFIndex bufferSize,
                                CFStringEncoding encoding) {
    if (!buffer || bufferSize <= 0) return false;
    const CFIndex capacity = std::min<CFIndex>(bufferSize - 1, 255);
    auto used = convertWhole(str, encoding, buffer + 1, capacity);
    buffer[0] = static_cast<unsigned char>(used ? *used : 0);
    return used.has_value();
}

// The text is kept as UTF-16, never as bytes, so there is no C string to point at.
const char* CFStringGetCStringPtr(CFStringRef, CFStringEncoding) { return nullptr; }
