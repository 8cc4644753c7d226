#include "QV_Lib/Utils/QV_CharacterSearch.h"

#include "QV_Lib/Strings/QV_CharacterSteps.h"

namespace qvlib {
namespace {

// A key that ends in a first byte would take the text's next byte as its second, so it can
// only match at the very end of the text.
bool endsInFirstByte(std::string_view key) {
    std::size_t last = characterBoundaryFrom(key, 0, key.size() - 1);
    return last == key.size() - 1 && isFirstByte(key, last);
}

}  // namespace

std::size_t findCharacters(std::string_view text, std::string_view key, std::size_t from) {
    if (key.empty()) return std::string_view::npos;
    bool onlyAtEnd = endsInFirstByte(key);
    std::size_t boundary = from;
    for (std::size_t hit = text.find(key, from); hit != std::string_view::npos;
         hit = text.find(key, hit + 1)) {
        boundary = characterBoundaryFrom(text, boundary, hit);
        if (boundary != hit) continue;
        if (onlyAtEnd && hit + key.size() != text.size()) continue;
        return hit;
    }
    return std::string_view::npos;
}

}  // namespace qvlib
