#include "Platform/HIToolbox/MenuDrawing.h"

#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {
namespace {

constexpr CGFloat kMarkColumn = 14;
constexpr CGFloat kKeyMargin = 8;

ThemeColor textColor(ThemeMenuState state) {
    switch (state) {
        case kThemeMenuSelected:
            return themeGrey(255);
        case kThemeMenuDisabled:
            return themeGrey(170);
        default:
            return themeGrey(30);
    }
}

// The command key as the menu shows it: the key's letter after the command sign.
Owned<CFStringRef> commandKeyText(CharParameter key) {
    const std::u16string text{u'\u2318', static_cast<char16_t>(key)};
    return Owned<CFStringRef>(String::create(text));
}

Owned<CFStringRef> markText(CharParameter mark) {
    const char16_t glyph = mark == kCheckCharCode ? u'\u2713' : static_cast<char16_t>(mark);
    return Owned<CFStringRef>(String::create(std::u16string(1, glyph)));
}

void drawItem(CGContextRef context, const HIRect& menuRect, const HIRect& itemRect,
              const MenuItem& item, ThemeMenuState state) {
    const HIThemeMenuItemDrawInfo info{
        .version = 0,
        .itemType = item.submenu ? kThemeMenuItemHierarchical : kThemeMenuItemPlain,
        .state = state};
    if (item.isSeparator()) {
        HIThemeDrawMenuSeparator(&menuRect, &itemRect, &info, context, kHIThemeOrientationNormal);
        return;
    }
    HIRect content{};
    HIThemeDrawMenuItem(&menuRect, &itemRect, &info, context, kHIThemeOrientationNormal, &content);
    const ThemeColor color = textColor(state);
    if (item.mark != noMark) {
        const HIRect column =
            CGRectMake(content.origin.x, content.origin.y, kMarkColumn, content.size.height);
        drawThemeLabel(context, markText(item.mark).get(), kThemeSystemFont, column, teCenter,
                       color);
    }
    HIRect text = CGRectMake(content.origin.x + kMarkColumn, content.origin.y,
                             content.size.width - kMarkColumn - kKeyMargin, content.size.height);
    if (item.commandKey) {
        drawThemeLabel(context, commandKeyText(item.commandKey).get(), kThemeSystemFont, text,
                       teFlushRight, color);
    }
    drawThemeLabel(context, item.text.get(), kThemeSystemFont, text, teFlushLeft, color);
}

}  // namespace

void drawMenuTitle(CGContextRef context, const HIRect& bar, const Menu& menu, const HIRect& title,
                   bool selected) {
    const ThemeMenuState state = selected         ? kThemeMenuSelected
                                 : menu.enabled() ? kThemeMenuActive
                                                  : kThemeMenuDisabled;
    const HIThemeMenuTitleDrawInfo info{
        .version = 0, .state = state, .attributes = 0, .condensedTitleExtra = 0};
    HIRect label{};
    HIThemeDrawMenuTitle(&bar, &title, &info, context, kHIThemeOrientationNormal, &label);
    drawThemeLabel(context, menu.title(), kThemeSystemFont, label, teFlushLeft, textColor(state));
}

void drawMenu(CGContextRef context, const Menu& menu, const HIRect& bounds,
              MenuItemIndex selected) {
    const HIThemeMenuDrawInfo background{.version = 0, .menuType = kThemeMenuTypePullDown};
    HIThemeDrawMenuBackground(&bounds, &background, context, kHIThemeOrientationNormal);
    CGFloat top = bounds.origin.y;
    for (MenuItemIndex index = 1; index <= menu.count(); ++index) {
        const MenuItem& item = *menu.item(index);
        const CGFloat height = itemHeight(item);
        if (height == 0) continue;
        const HIRect itemRect = CGRectMake(bounds.origin.x, top, bounds.size.width, height);
        const bool enabled = menu.enabled() && item.enabled;
        const ThemeMenuState state = !enabled            ? kThemeMenuDisabled
                                     : index == selected ? kThemeMenuSelected
                                                         : kThemeMenuActive;
        drawItem(context, bounds, itemRect, item, state);
        top += height;
    }
}

}  // namespace qvplat
