#include "Platform/Display/MenuTracking.h"

#include <optional>

#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuCommands.h"
#include "Platform/HIToolbox/MenuMetrics.h"

namespace qvplat {
namespace {

enum : char {
    kEnterChar = 0x03,
    kReturnChar = 0x0D,
    kEscapeChar = 0x1B,
    kUpArrowChar = 0x1E,
    kDownArrowChar = 0x1F,
};

// A menu left open closes by itself when no press comes for this long.
constexpr EventTimeout kOpenMenuTimeout = 15 * kEventDurationSecond;

bool contains(const Rect& rect, Point point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
}

const MenuOpener* openerAt(const std::vector<MenuOpener>& openers, Point where) {
    for (const MenuOpener& opener : openers) {
        if (contains(opener.area, where)) return &opener;
    }
    return nullptr;
}

bool choosable(const MenuOpener& opener, MenuItemIndex index) {
    const Menu& menu = *opener.menu.get();
    const MenuItem* item = menu.item(index);
    return item && menu.enabled() && item->enabled && !item->isSeparator() &&
           !(item->attributes & kMenuItemAttrHidden);
}

// The next choosable item after (or, going up, before) `from`; `from` when there is none.
MenuItemIndex stepFrom(const MenuOpener& opener, MenuItemIndex from, bool up) {
    const int count = opener.menu.get()->count();
    for (int index = from + (up ? -1 : 1); index >= 1 && index <= count; index += up ? -1 : 1) {
        if (choosable(opener, static_cast<MenuItemIndex>(index))) {
            return static_cast<MenuItemIndex>(index);
        }
    }
    return from;
}

class Tracker {
public:
    explicit Tracker(const std::vector<MenuOpener>& openers) : openers_(openers) {}
    ~Tracker() { current_ = nullptr; }

    MenuChoice run(Point start);

    static inline const TrackedMenu* current_ = nullptr;

private:
    void open(const MenuOpener* opener) {
        if (opener == shown_.opener) return;
        shown_ = TrackedMenu{.opener = opener, .highlighted = opener->highlighted};
        current_ = &shown_;
        updateMenuCommandStatus(opener->menu.get());
    }
    MenuChoice chosen(MenuItemIndex index) const {
        if (!choosable(*shown_.opener, index)) return {};
        return MenuChoice{.menu = shown_.opener->menu.get(), .item = index};
    }
    // Answers whether the tracking goes on; `choice` is set when a key chose.
    bool key(char typed, MenuChoice& choice);

    const std::vector<MenuOpener>& openers_;
    TrackedMenu shown_;
};

MenuChoice Tracker::run(Point start) {
    const MenuOpener* first = openerAt(openers_, start);
    if (!first) return {};
    open(first);
    bool held = true;
    // A release on the open menu's area leaves it open for a click on an item, once.
    bool mayStayOpen = true;
    bool draggedOverItem = false;
    EventTime closing = 0;
    for (;;) {
        const EventTimeout left = held ? kEventDurationForever : closing - GetCurrentEventTime();
        std::optional<MouseStep> step =
            held || left > 0 ? nextMouseStep({.presses = !held, .keys = true}, left) : std::nullopt;
        if (!step) return {};
        if (step->keyPressed) {
            MenuChoice choice;
            if (!key(step->key, choice)) return choice;
            continue;
        }
        const MenuOpener* under = openerAt(openers_, step->where);
        const MenuItemIndex item = MenuTracking::itemAt(*shown_.opener, step->where);
        if (step->pressed) {
            held = true;
            if (under) {
                open(under);
            } else if (!item) {
                return {};
            }
            continue;
        }
        if (!step->released) {
            if (under) open(under);
            shown_.highlighted = choosable(*shown_.opener, item) ? item : MenuItemIndex{0};
            draggedOverItem = draggedOverItem || item != 0;
            continue;
        }
        held = false;
        // A menu popped up over its opener has an item there: a click on it opens the menu
        // without choosing the item, a drag onto an item and back chooses it.
        if (mayStayOpen && under == shown_.opener && !(item && draggedOverItem)) {
            mayStayOpen = false;
            closing = GetCurrentEventTime() + kOpenMenuTimeout;
            continue;
        }
        return item ? chosen(item) : MenuChoice{};
    }
}

bool Tracker::key(char typed, MenuChoice& choice) {
    switch (typed) {
        case kUpArrowChar:
        case kDownArrowChar:
            shown_.highlighted =
                stepFrom(*shown_.opener, shown_.highlighted, typed == kUpArrowChar);
            return true;
        case kReturnChar:
        case kEnterChar:
            choice = chosen(shown_.highlighted);
            return false;
        case kEscapeChar:
            return false;
        default:
            return true;
    }
}

}  // namespace

MenuChoice MenuTracking::track(const std::vector<MenuOpener>& openers, Point start) {
    return Tracker(openers).run(start);
}

MenuItemIndex MenuTracking::itemAt(const MenuOpener& opener, Point where) {
    return MenuBarLayout::itemAt(*opener.menu.get(), opener.bounds, where);
}

const TrackedMenu* MenuTracking::current() { return Tracker::current_; }

}  // namespace qvplat
