#include "Tools/qvtext/TextEncoder.h"

#include "Platform/CoreFoundation/CFString.h"

namespace qvtext {

namespace {

// Appends the bytes of the longest prefix of `text` that `encoding` represents. The count
// is the converter's own: what it wrote says nothing of what it took, since characters
// may take no bytes or several.
std::size_t appendConverted(UnitsView text, CFStringEncoding encoding, std::string& out) {
    const auto length = static_cast<CFIndex>(text.size());
    CFStringRef string = CFStringCreateWithCharacters(nullptr, text.data(), length);
    const CFIndex room = CFStringGetMaximumSizeForEncoding(length, encoding);
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(room));
    CFIndex used = 0;
    const CFIndex converted =
        CFStringGetBytes(string, CFRangeMake(0, length), encoding, 0, false,
                         reinterpret_cast<UInt8*>(out.data() + before), room, &used);
    out.resize(before + static_cast<std::size_t>(used));
    CFRelease(string);
    return static_cast<std::size_t>(converted);
}

}  // namespace

std::size_t TextEncoder::encode(UnitsView text, std::string& out) {
    if (text.empty()) return 0;
    if (markPending_) appendMark(out);
    switch (encoding_) {
        case Encoding::ISO2022JP: {
            bytes_.clear();
            const std::size_t taken = appendConverted(text, platformEncoding(encoding_), bytes_);
            joiner_.append(bytes_, out);
            return taken;
        }
        case Encoding::UTF16:
        case Encoding::UTF16BE:
        case Encoding::UTF16LE:
            appendUTF16(text, out);
            return text.size();
        default:
            return appendConverted(text, platformEncoding(encoding_), out);
    }
}

void TextEncoder::appendEncoded(std::string_view encoded, std::string& out) {
    encoding_ == Encoding::ISO2022JP ? joiner_.append(encoded, out) : void(out += encoded);
}

void TextEncoder::finish(std::string& out) {
    if (encoding_ == Encoding::ISO2022JP) joiner_.finish(out);
    // Without text, UTF-16 in no stated order needs no mark to tell its order.
    if (markPending_ && encoding_ != Encoding::UTF16) appendMark(out);
    markPending_ = false;
}

void TextEncoder::appendMark(std::string& out) {
    markPending_ = false;
    if (isUTF16(encoding_)) return appendUTF16(Units(1, 0xFEFF), out);
    if (encoding_ == Encoding::UTF8) out += "\xEF\xBB\xBF";
}

void TextEncoder::appendUTF16(UnitsView text, std::string& out) {
    const bool little = encoding_ == Encoding::UTF16LE;
    for (const unsigned short unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    }
}

}  // namespace qvtext
