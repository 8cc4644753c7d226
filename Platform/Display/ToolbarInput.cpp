#include "Platform/Display/ToolbarInput.h"

#include <optional>
#include <vector>

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarCustomization.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/ToolbarView.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool holds(const HIRect& rect, HIPoint point) {
    return point.x >= rect.origin.x && point.y >= rect.origin.y &&
           point.x < rect.origin.x + rect.size.width && point.y < rect.origin.y + rect.size.height;
}

// The customization under way that the window is the sheet of.
ToolbarCustomization* customizationShownBy(const Window& window) {
    Toolbar* toolbar = window.parentWindow ? window.parentWindow->toolbar() : nullptr;
    ToolbarCustomization* customization = toolbar ? toolbar->customization() : nullptr;
    return customization && &customization->sheet() == &window ? customization : nullptr;
}

// Where the mouse is let go, after following its drags.
std::optional<Point> release() {
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        if (!step) return std::nullopt;
        if (step->released) return step->where;
    }
}

// A screen point in the coordinates of the toolbar's view, when it lies on the shown toolbar.
std::optional<HIPoint> onToolbar(Toolbar& toolbar, Point where) {
    Window* window = toolbar.window();
    if (!window || !window->isToolbarVisible()) return std::nullopt;
    const HIPoint inView = toolbar.view()->fromRoot(rootLocation(*window, where));
    if (!holds(toolbar.view()->bounds(), inView)) return std::nullopt;
    return inView;
}

Rect screenBounds(const Window& window, const View& view) {
    Rect structure{};
    window.regionBounds(kWindowStructureRgn, structure);
    const HIRect bounds = view.bounds();
    const HIPoint topLeft = view.toRoot(bounds.origin);
    const auto left = static_cast<SInt16>(structure.left + topLeft.x);
    const auto top = static_cast<SInt16>(structure.top + topLeft.y);
    return Rect{top, left, static_cast<SInt16>(top + bounds.size.height),
                static_cast<SInt16>(left + bounds.size.width)};
}

}  // namespace

bool ToolbarInput::press(Window& window, const Event& mouseDown, bool sheetShown) {
    const Point where = mouseLocation(mouseDown);
    if (ToolbarCustomization* customization = customizationShownBy(window)) {
        return dragFromPalette(*customization, window, where);
    }
    Toolbar* toolbar = window.toolbar();
    std::optional<HIPoint> inView = toolbar ? onToolbar(*toolbar, where) : std::nullopt;
    if (!inView) return false;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(toolbar);
    if (toolbar->customization()) {
        dragItem(*toolbar, *inView);
        return true;
    }
    View& button = *toolbar->overflowButton();
    if (sheetShown || !button.latentlyVisible() || !holds(button.frame(), *inView)) return false;
    openOverflowMenu(*toolbar, window, button);
    return true;
}

bool ToolbarInput::dragFromPalette(ToolbarCustomization& customization, Window& sheet,
                                   Point where) {
    std::optional<CFStringRef> dragged = customization.draggableAt(rootLocation(sheet, where));
    if (!dragged) return false;
    Toolbar& toolbar = customization.toolbar();
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&toolbar);
    Owned<CFStringRef> identifier = Owned<CFStringRef>::retained(*dragged);
    std::optional<Point> end = release();
    std::optional<HIPoint> dropped = end ? onToolbar(toolbar, *end) : std::nullopt;
    if (!dropped) return true;
    if (identifier) {
        toolbar.insertIdentifier(identifier.get(), toolbar.dropIndex(*dropped));
    } else {
        toolbar.useDefaultItems();
    }
    return true;
}

void ToolbarInput::dragItem(Toolbar& toolbar, HIPoint inView) {
    ToolbarItem* item = toolbar.itemAt(inView);
    if (!item) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(item);
    std::optional<Point> end = release();
    const CFIndex index = toolbar.indexOf(*item);
    if (!end || index < 0) return;
    if (std::optional<HIPoint> dropped = onToolbar(toolbar, *end)) {
        toolbar.move(index, toolbar.dropIndex(*dropped));
    } else if (!(item->attributes() & kHIToolbarItemCantBeRemoved)) {
        toolbar.remove(index);
    }
}

void ToolbarInput::openOverflowMenu(Toolbar& toolbar, Window& window, View& button) {
    std::vector<Owned<HIToolbarItemRef>> choices;
    Owned<MenuRef> menu(Menu::create(0, 0));
    for (ToolbarItem* item : toolbar.overflowedItems()) {
        if (!item->label()) continue;  // separators and spaces
        MenuItem entry;
        entry.text = Owned<CFStringRef>::retained(item->label());
        entry.enabled = item->isEnabled();
        menu.get()->insert(std::move(entry), menu.get()->count());
        choices.push_back(Owned<HIToolbarItemRef>::retained(item));
    }
    if (choices.empty()) return;
    menu.get()->measure();
    const Rect buttonBounds = screenBounds(window, button);
    const Rect menuBounds{buttonBounds.bottom, buttonBounds.left,
                          static_cast<SInt16>(buttonBounds.bottom + menu.get()->height()),
                          static_cast<SInt16>(buttonBounds.left + menu.get()->width())};
    Owned<HIViewRef> keep = Owned<HIViewRef>::retained(&button);
    button.setHilite(kToolbarItemPart);
    const MenuItemIndex chosen = PopUpMenuTracking::track(menu.get(), buttonBounds, menuBounds, 0);
    button.setHilite(kControlNoPart);
    if (chosen) choices[chosen - 1].get()->performAction();
}

}  // namespace qvplat
