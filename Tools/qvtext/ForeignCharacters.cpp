#include "Tools/qvtext/ForeignCharacters.h"

#include <cstring>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvtext::foreign {

namespace {

// Seven bits a trail byte: 0x40-0x7E, then on from 0x80, past the 0x7F no trail byte takes.
char trailFor(unsigned bits) { return static_cast<char>(bits < 0x3F ? 0x40 + bits : 0x41 + bits); }
unsigned bitsOf(char trail) {
    const auto byte = static_cast<std::uint8_t>(trail);
    return byte < 0x7F ? byte - 0x40u : byte - 0x41u;
}

}  // namespace

void append(char32_t character, std::string& out) {
    out += '\x85';
    out += trailFor(character >> 14 & 0x7F);
    out += '\x86';
    out += trailFor(character >> 7 & 0x7F);
    out += '\x86';
    out += trailFor(character & 0x7F);
}

char32_t read(std::string_view bytes) {
    return bitsOf(bytes[1]) << 14 | bitsOf(bytes[3]) << 7 | bitsOf(bytes[5]);
}

std::size_t find(std::string_view text) {
    // Most text carries none: only where the byte occurs at all are characters stepped over.
    const void* any = text.empty() ? nullptr : std::memchr(text.data(), 0x85, text.size());
    if (!any) return std::string_view::npos;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (isStart(byte)) return at;
        at += shiftjis::isLeadByte(byte) ? 2 : 1;
    }
    return std::string_view::npos;
}

}  // namespace qvtext::foreign
