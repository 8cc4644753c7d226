#include "Platform/Display/MenuBarInput.h"

#include <cctype>
#include <vector>

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MenuTracking.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuCommands.h"

namespace qvplat {
namespace {

struct ItemMatch {
    Menu* menu = nullptr;
    MenuItemIndex index = 0;
};

bool sameKey(CharParameter commandKey, char typed) {
    auto fold = [](int c) { return std::tolower(static_cast<unsigned char>(c)); };
    return commandKey != 0 && fold(commandKey) == fold(typed);
}

bool findItemWithKey(Menu& menu, char typed, ItemMatch& match) {
    for (MenuItemIndex index = 1; index <= menu.count(); ++index) {
        const MenuItem& item = *menu.item(index);
        if (item.attributes & kMenuItemAttrHidden) continue;
        if (sameKey(item.commandKey, typed)) {
            match = {.menu = &menu, .index = index};
            return true;
        }
        if (item.submenu && findItemWithKey(*item.submenu.get(), typed, match)) return true;
    }
    return false;
}

}  // namespace

bool MenuBarInput::track(const Event& mouseDown) {
    const Point where = mouseLocation(mouseDown);
    const MenuBarLayout layout = MenuBarLayout::current();
    if (!layout.titleAt(where)) return MenuBarLayout::inBar(where);
    std::vector<MenuOpener> openers;
    for (const MenuTitle& title : layout.titles()) {
        openers.push_back(MenuOpener{.area = MenuBarLayout::titleArea(title),
                                     .menu = title.menu,
                                     .bounds = MenuBarLayout::menuBounds(title)});
    }
    MenuChoice choice = MenuTracking::track(openers, where);
    if (choice.item) chooseMenuItem(choice.menu, choice.item);
    return true;
}

bool MenuBarInput::chooseItemForKey(const Event& rawKeyDown) {
    char typed = keyCharCode(rawKeyDown);
    if (typed == 0) return false;
    const MenuBarLayout layout = MenuBarLayout::current();
    for (const MenuTitle& title : layout.titles()) {
        ItemMatch match;
        if (!findItemWithKey(*title.menu.get(), typed, match)) continue;
        // Handlers may disable the item or change its command before it is chosen; the key is
        // the menu's even then.
        updateMenuCommandStatus(match.menu);
        chooseMenuItem(match.menu, match.index);
        return true;
    }
    return false;
}

}  // namespace qvplat
