#include "QV_Lib/Strings/QV_CharacterSteps.h"

namespace qvlib {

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
