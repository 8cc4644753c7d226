#include "Platform/Display/MenuBarInput.h"

#include <cctype>
#include <optional>

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Display/OpenMenu.h"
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

// Opening a menu asks for its items' command status first; the window server then shows it.
const MenuTitle* open(const MenuTitle* title, const MenuTitle* previous) {
    if (title && title != previous) {
        updateMenuCommandStatus(title->menu.get());
        OpenMenu::show(*title, 0);
    }
    return title;
}

// However the tracking ends, no menu is left open on the screen.
struct ClosesOpenMenu {
    ~ClosesOpenMenu() { OpenMenu::close(); }
};

// A menu left open closes by itself when no press comes for this long.
constexpr EventTimeout kOpenMenuTimeout = 15 * kEventDurationSecond;

// The next press while a menu stays open: on a title it opens that menu, on an item of the
// open one it goes on to its release; anywhere else it closes the menu (null).
const MenuTitle* pressWhileOpen(const MenuBarLayout& layout, const MenuTitle& opened) {
    const EventTime closing = GetCurrentEventTime() + kOpenMenuTimeout;
    std::optional<MouseStep> step;
    do {
        EventTimeout left = closing - GetCurrentEventTime();
        step = left > 0 ? nextMouseStep(MouseSteps::AlsoPresses, left) : std::nullopt;
    } while (step && !step->pressed);
    if (!step) return nullptr;
    if (const MenuTitle* under = layout.titleAt(step->where)) return open(under, &opened);
    return MenuBarLayout::itemAt(opened, step->where) ? &opened : nullptr;
}

}  // namespace

bool MenuBarInput::track(const Event& mouseDown) {
    const MenuBarLayout layout = MenuBarLayout::current();
    const MenuTitle* opened = open(layout.titleAt(mouseLocation(mouseDown)), nullptr);
    if (!opened) return MenuBarLayout::inBar(mouseLocation(mouseDown));
    ClosesOpenMenu closes;
    // A release on the open menu's title leaves it open for a click on an item, once.
    bool mayStayOpen = true;
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        if (!step) return true;
        if (!step->released) {
            if (const MenuTitle* under = layout.titleAt(step->where)) opened = open(under, opened);
            OpenMenu::show(*opened, MenuBarLayout::itemAt(*opened, step->where));
            continue;
        }
        if (MenuItemIndex index = MenuBarLayout::itemAt(*opened, step->where)) {
            chooseMenuItem(opened->menu.get(), index);
            return true;
        }
        if (!mayStayOpen || layout.titleAt(step->where) != opened) return true;
        mayStayOpen = false;
        if (!(opened = pressWhileOpen(layout, *opened))) return true;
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
