#include "Platform/HIToolbox/MenuMetrics.h"

#include <algorithm>

#include "Platform/Graphics/ThemeText.h"

namespace qvplat {
namespace {

constexpr SInt16 kMarkColumn = 14;
constexpr SInt16 kItemMargin = 8;
constexpr SInt16 kCommandKeyColumn = 28;
constexpr SInt16 kSubmenuArrowColumn = 16;
constexpr SInt16 kTitlePadding = 9;

}  // namespace

SInt16 textWidth(CFStringRef text) {
    Point size{};
    if (!text || GetThemeTextDimensions(text, kThemeSystemFont, kThemeStateActive, false, &size,
                                        nullptr) != noErr) {
        return 0;
    }
    return size.h;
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
