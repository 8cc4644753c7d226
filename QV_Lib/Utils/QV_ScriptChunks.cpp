#include "QV_Lib/Utils/QV_ScriptChunks.h"

#include <cstdint>

#include "QV_Lib/Strings/QV_CharacterSteps.h"

namespace qvlib {

std::vector<std::string_view> scriptChunks(std::string_view text) {
    constexpr std::size_t kLongest = INT16_MAX;
    std::vector<std::string_view> chunks;
    std::size_t start = 0;
    do {
        std::size_t end = characterCut(text, start, start + kLongest);
        chunks.push_back(text.substr(start, end - start));
        start = end;
    } while (start < text.size());
    return chunks;
}

}  // namespace qvlib
