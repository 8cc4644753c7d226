#include "Platform/Files/FileNames.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "Platform/CoreFoundation/TextEncoding.h"

namespace qvplat {

namespace {

// The whole of `text` in `encoding`, or nothing when a character has no form there.
std::optional<std::string> encodeWhole(std::u16string_view text, CFStringEncoding encoding) {
    TextCodec* codec = textCodec(encoding);
    if (!codec) return std::nullopt;
    std::string bytes(text.size() * static_cast<std::size_t>(codec->maxBytesPerUnit()), '\0');
    ByteSink sink(reinterpret_cast<UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
    CFIndex converted = codec->encode(text, EncodeOptions{}, sink);
    if (static_cast<std::size_t>(converted) != text.size()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(sink.used()));
    return bytes;
}

std::optional<std::u16string> decodeWhole(std::string_view bytes, CFStringEncoding encoding) {
    std::span<const UInt8> span(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size());
    return decodeText(span, encoding, Representation::Internal, InvalidBytes::Fail);
}

OSErr checkName(std::string_view name) {
    if (name.empty()) return errFSMissingName;
    if (name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return bdNamErr;
    }
    return name.size() > kMaxNameBytes ? OSErr{errFSNameTooLong} : OSErr{noErr};
}

}  // namespace

OSErr fileSystemName(std::u16string_view name, std::string& out) {
    if (name.empty()) return errFSMissingName;
    std::optional<std::string> utf8 = encodeWhole(name, kCFStringEncodingUTF8);
    if (!utf8) return bdNamErr;
    OSErr status = checkName(*utf8);
    if (status == noErr) out = std::move(*utf8);
    return status;
}

OSErr fileSystemName(ConstStr255Param macJapanese, std::string& out) {
    if (!macJapanese || macJapanese[0] == 0) return errFSMissingName;
    std::string_view bytes(reinterpret_cast<const char*>(macJapanese + 1), macJapanese[0]);
    std::optional<std::u16string> text = decodeWhole(bytes, kCFStringEncodingMacJapanese);
    if (!text) return bdNamErr;
    return fileSystemName(*text, out);
}

OSErr unicodeName(std::string_view name, HFSUniStr255& out) {
    std::optional<std::u16string> text = decodeWhole(name, kCFStringEncodingUTF8);
    if (!text || text->size() > std::size(out.unicode)) return bdNamErr;
    out.length = static_cast<UInt16>(text->size());
    std::copy(text->begin(), text->end(), out.unicode);
    return noErr;
}

OSErr macJapaneseName(std::string_view name, Str255 out) {
    std::optional<std::u16string> text = decodeWhole(name, kCFStringEncodingUTF8);
    if (!text) return bdNamErr;
    std::optional<std::string> bytes = encodeWhole(*text, kCFStringEncodingMacJapanese);
    if (!bytes || bytes->size() > 255) return bdNamErr;
    out[0] = static_cast<unsigned char>(bytes->size());
    std::memcpy(out + 1, bytes->data(), bytes->size());
    return noErr;
}

}  // namespace qvplat
