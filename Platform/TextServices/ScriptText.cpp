#include "Platform/TextServices/ScriptText.h"

#include <algorithm>

#include "Platform/CoreFoundation/String.h"
#include "Platform/TextServices/ByteTypes.h"

namespace qvplat {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::u16string decoded(const unsigned char* bytes, std::size_t length, CFStringEncoding encoding) {
    Owned<CFStringRef> text(CFStringCreateWithBytes(kCFAllocatorDefault, bytes,
                                                    static_cast<CFIndex>(length), encoding, false));
    return std::u16string(String::view(text.get()));
}

}  // namespace

ScriptText ScriptText::decode(const unsigned char* bytes, std::size_t length, ScriptKind script) {
    ScriptText result;
    for (std::size_t i = 0; i < length;) {
        result.byteOffsets.push_back(i);
        i += script == ScriptKind::Japanese ? characterLength(bytes + i, length - i) : 1;
    }
    std::size_t count = result.byteOffsets.size();
    result.byteOffsets.push_back(length);

    CFStringEncoding encoding =
        script == ScriptKind::Japanese ? kCFStringEncodingShiftJIS : kCFStringEncodingMacRoman;
    result.units = decoded(bytes, length, encoding);
    if (result.units.size() == count) return result;
    // Some character does not decode: decode them one at a time.
    result.units.clear();
    for (std::size_t c = 0; c < count; ++c) {
        std::size_t start = result.byteOffsets[c];
        std::u16string one = decoded(bytes + start, result.byteOffsets[c + 1] - start, encoding);
        result.units += one.size() == 1 ? one[0] : kReplacement;
    }
    return result;
}

std::size_t ScriptText::unitAt(std::size_t offset) const {
    // The last unit whose character starts at or before the offset.
    auto after = std::upper_bound(byteOffsets.begin(), byteOffsets.end() - 1, offset);
    std::size_t unit = static_cast<std::size_t>(after - byteOffsets.begin());
    return offset >= byteOffsets.back() ? units.size() : unit - 1;
}

}  // namespace qvplat
