#include "QV_Lib/Strings/QV_CharacterSteps.h"

#include "Platform/TextServices/TextServices.h"

namespace qvlib {

bool isFirstByte(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    // Asked at offset 0 of a character's start, the platform needs no earlier byte, and the
    // answer holds however long the text is.
    Ptr start = const_cast<char*>(text.data() + at);
    return CharacterByteType(start, 0, smSystemScript) == smFirstByte;
}

std::size_t characterLength(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && isFirstByte(text, at) ? 2 : 1;
}

std::size_t characterCut(std::string_view text, std::size_t from, std::size_t limit) {
    std::size_t at = from;
    while (at < text.size()) {
        std::size_t next = at + characterLength(text, at);
        if (next > limit) break;
        at = next;
    }
    return at;
}

std::size_t characterBoundaryFrom(std::string_view text, std::size_t from, std::size_t position) {
    std::size_t at = from;
    while (at < position && at < text.size()) at += characterLength(text, at);
    return at;
}

}  // namespace qvlib
