#include "Platform/TextServices/Cp932Map.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {
namespace {

constexpr std::size_t kLeadCount = 60;

std::size_t twoByteIndex(std::uint16_t code) {
    unsigned lead = code >> 8;
    unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    return row * 256 + (code & 0xFF);
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The one UTF-16 unit that `bytes` decode to, or 0 for no character (the converter then
// gives its substitution character).
char16_t decode(UConverter* converter, const char* bytes, int length) {
    UChar out[2];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    int count = ucnv_toUChars(converter, out, 2, bytes, length, &status);
    if (U_FAILURE(status) || count != 1 || out[0] == 0x1A || out[0] == 0xFFFD) return 0;
    return out[0];
}

}  // namespace

const Cp932Map& Cp932Map::the() {
    static const Cp932Map map;
    return map;
}

Cp932Map::Cp932Map() : single_(256, 0), twoByte_(kLeadCount * 256, 0) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-932", &status));
    if (U_FAILURE(status)) return;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (shiftjis::isLeadByte(static_cast<unsigned char>(byte))) continue;
        char text = static_cast<char>(byte);
        single_[byte] = byte == 0x1A ? char16_t{0x1A} : decode(converter.get(), &text, 1);
        if (single_[byte]) reverse_.emplace_back(single_[byte], static_cast<std::uint16_t>(byte));
    }
    forEachTwoByteCode([&](std::uint16_t code) {
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char16_t character = decode(converter.get(), bytes, 2);
        twoByte_[twoByteIndex(code)] = character;
        if (character) reverse_.emplace_back(character, code);
    });
    // Stable, so that among the codes of one character the lowest stays first.
    std::stable_sort(reverse_.begin(), reverse_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

char16_t Cp932Map::toUnicode(std::uint16_t code) const {
    if (code < 0x100) return single_[code];
    unsigned lead = code >> 8;
    unsigned trail = code & 0xFF;
    if (!shiftjis::isLeadByte(static_cast<unsigned char>(lead)) ||
        !shiftjis::isTrailByte(static_cast<unsigned char>(trail))) {
        return 0;
    }
    return twoByte_[twoByteIndex(code)];
}

std::uint16_t Cp932Map::fromUnicode(char16_t character) const {
    auto found = std::lower_bound(reverse_.begin(), reverse_.end(), character,
                                  [](const auto& entry, char16_t c) { return entry.first < c; });
    return found != reverse_.end() && found->first == character ? found->second : 0;
}

}  // namespace qvplat
