#include "Tools/qvtext/Units.h"

namespace qvtext {

char32_t codePointAt(UnitsView text, std::size_t index, std::size_t* length) {
    const unsigned short unit = text[index];
    if (isHighSurrogate(unit) && index + 1 < text.size() && isLowSurrogate(text[index + 1])) {
        *length = 2;
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    *length = 1;
    return unit;
}

void appendCodePoint(char32_t character, Units& out) {
    if (character < 0x10000) {
        out.push_back(static_cast<unsigned short>(character));
        return;
    }
    out.push_back(static_cast<unsigned short>(0xD800 + ((character - 0x10000) >> 10)));
    out.push_back(static_cast<unsigned short>(0xDC00 + ((character - 0x10000) & 0x3FF)));
}

std::size_t countCodePoints(UnitsView text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isCodePointBoundary(text, i)) ++count;
    }
    return count;
}

}  // namespace qvtext
