#pragma once
// Text as the comparison options see it: case folded, widths unified, canonically
// decomposed, diacritics dropped. Each piece of the folded text remembers which characters
// of the original it came from, so a match found in it maps back. Private to Platform/.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/CFString.h"

namespace qvplat {

// The options that change what text is compared (rather than how).
inline constexpr CFStringCompareFlags kFoldingOptions =
    kCFCompareCaseInsensitive | kCFCompareNonliteral | kCFCompareWidthInsensitive |
    kCFCompareDiacriticInsensitive;

// A base character with the marks that follow it, and what it folded to.
struct FoldedCluster {
    std::size_t originalBegin;
    std::size_t originalEnd;
    std::size_t foldedBegin;
    std::size_t foldedEnd;
};

struct FoldedText {
    std::u16string units;
    std::vector<FoldedCluster> clusters;
    // For each folded unit, the index of its cluster.
    std::vector<std::size_t> clusterOf;
};

// `text` folded under `options` (of kFoldingOptions; the others are ignored).
FoldedText foldText(std::u16string_view text, CFStringCompareFlags options);
// The same, without the map back.
std::u16string foldUnits(std::u16string_view text, CFStringCompareFlags options);

}  // namespace qvplat
