#include "Platform/CoreFoundation/TextEncoding.h"

#include <map>
#include <memory>

#include "Platform/CoreFoundation/IcuCodec.h"
#include "Platform/CoreFoundation/ShiftJISCodec.h"
#include "Platform/CoreFoundation/UnicodeCodecs.h"

namespace qvplat {
namespace {

// The Shift-JIS encodings share one codec.
CFStringEncoding servingEncoding(CFStringEncoding encoding) {
    return isShiftJISEncoding(encoding) ? kCFStringEncodingMacJapanese : encoding;
}

std::unique_ptr<TextCodec> openCodec(CFStringEncoding encoding) {
    switch (encoding) {
        case kCFStringEncodingMacJapanese:
            return std::make_unique<ShiftJISCodec>();
        case kCFStringEncodingEUC_JP:
            return IcuCodec::open("EUC-JP", JisCodePoints::Accepted);
        case kCFStringEncodingISO_2022_JP:
            return IcuCodec::open("ISO-2022-JP", JisCodePoints::Accepted);
        case kCFStringEncodingMacRoman:
            return IcuCodec::open("macintosh", JisCodePoints::Refused);
        case kCFStringEncodingISOLatin1:
            return IcuCodec::open("ISO-8859-1", JisCodePoints::Refused);
        case kCFStringEncodingWindowsLatin1:
            return IcuCodec::open("windows-1252", JisCodePoints::Refused);
        case kCFStringEncodingASCII:
            return IcuCodec::open("US-ASCII", JisCodePoints::Refused);
        case kCFStringEncodingUTF8:
            return std::make_unique<Utf8Codec>();
        case kCFStringEncodingUTF16:
            return std::make_unique<Utf16Codec>(kHostOrder, ByteOrderMark::ReadAndWritten);
        case kCFStringEncodingUTF16BE:
            return std::make_unique<Utf16Codec>(ByteOrder::Big, ByteOrderMark::Ignored);
        case kCFStringEncodingUTF16LE:
            return std::make_unique<Utf16Codec>(ByteOrder::Little, ByteOrderMark::Ignored);
        case kCFStringEncodingUTF32:
            return std::make_unique<Utf32Codec>(kHostOrder, ByteOrderMark::ReadAndWritten);
        default:
            return nullptr;
    }
}

}  // namespace

TextCodec* textCodec(CFStringEncoding encoding) {
    // One thread uses the codecs, so the converters are shared without a lock.
    static std::map<CFStringEncoding, std::unique_ptr<TextCodec>> codecs;
    const CFStringEncoding serving = servingEncoding(encoding);
    auto found = codecs.find(serving);
    if (found == codecs.end()) found = codecs.emplace(serving, openCodec(serving)).first;
    return found->second.get();
}

std::optional<std::u16string> decodeText(std::span<const UInt8> bytes, CFStringEncoding encoding,
                                         Representation representation, InvalidBytes policy) {
    TextCodec* codec = textCodec(encoding);
    if (!codec) return std::nullopt;
    std::u16string text;
    if (!codec->decode(bytes, representation, policy, text)) return std::nullopt;
    return text;
}

}  // namespace qvplat

CFStringEncoding CFStringGetSystemEncoding() { return kCFStringEncodingMacJapanese; }

Boolean CFStringIsEncodingAvailable(CFStringEncoding encoding) {
    return qvplat::textCodec(encoding) != nullptr;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
    const qvplat::TextCodec* codec = qvplat::textCodec(encoding);
    if (!codec || length < 0) return kCFNotFound;
    const CFIndex perUnit = codec->maxBytesPerUnit();
    const CFIndex perText = codec->maxBytesPerText();
    if (length > (std::numeric_limits<CFIndex>::max() - perText) / perUnit) return kCFNotFound;
    return length * perUnit + perText;
}
