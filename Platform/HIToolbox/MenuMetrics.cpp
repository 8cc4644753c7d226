#include "Platform/HIToolbox/MenuMetrics.h"

#include <algorithm>

namespace qvplat {
namespace {

constexpr SInt16 kNarrowAdvance = 7;
constexpr SInt16 kWideAdvance = 13;
constexpr SInt16 kMarkColumn = 14;
constexpr SInt16 kItemMargin = 8;
constexpr SInt16 kCommandKeyColumn = 28;
constexpr SInt16 kSubmenuArrowColumn = 16;
constexpr SInt16 kTitlePadding = 9;

// Half-width katakana take a narrow cell as Latin text does.
bool isNarrow(UniChar unit) { return unit < 0x1100 || (unit >= 0xFF61 && unit <= 0xFF9F); }

}  // namespace

SInt16 textWidth(CFStringRef text) {
    if (!text) return 0;
    CFIndex length = CFStringGetLength(text);
    int width = 0;
    for (CFIndex i = 0; i < length; ++i) {
        UniChar unit = CFStringGetCharacterAtIndex(text, i);
        // The second half of a surrogate pair adds nothing: the pair is one wide character.
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
        width += isNarrow(unit) ? kNarrowAdvance : kWideAdvance;
    }
    return static_cast<SInt16>(std::min(width, 0x7FFF));
}

SInt16 itemWidth(const MenuItem& item) {
    if (item.attributes & kMenuItemAttrHidden) return 0;
    int width = kMarkColumn + textWidth(item.text.get()) + kItemMargin;
    if (item.commandKey) width += kCommandKeyColumn;
    if (item.submenu) width += kSubmenuArrowColumn;
    return static_cast<SInt16>(std::min(width, 0x7FFF));
}

SInt16 itemHeight(const MenuItem& item) {
    if (item.attributes & kMenuItemAttrHidden) return 0;
    return item.isSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
}

SInt16 titleWidth(CFStringRef title) {
    return static_cast<SInt16>(std::min(textWidth(title) + 2 * kTitlePadding, 0x7FFF));
}

}  // namespace qvplat
