#include "Platform/Display/MenuBarInput.h"

#include <cctype>
#include <optional>

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MouseTracking.h"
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

// Opening a menu asks for its items' command status first.
const MenuTitle* open(const MenuTitle* title, const MenuTitle* previous) {
    if (title && title != previous) updateMenuCommandStatus(title->menu.get());
    return title;
}

}  // namespace

bool MenuBarInput::track(const Event& mouseDown) {
    const MenuBarLayout layout = MenuBarLayout::current();
    const MenuTitle* opened = open(layout.titleAt(mouseLocation(mouseDown)), nullptr);
    if (!opened) return MenuBarLayout::inBar(mouseLocation(mouseDown));
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        if (!step) return true;
        if (step->released) {
            if (MenuItemIndex index = MenuBarLayout::itemAt(*opened, step->where)) {
                chooseMenuItem(opened->menu.get(), index);
            }
            return true;
        }
        if (const MenuTitle* under = layout.titleAt(step->where)) opened = open(under, opened);
    }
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
