#include "Platform/Display/Compositor.h"

#include <cairo.h>

#include <algorithm>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Display/AreaGeometry.h"
#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MenuTracking.h"
#include "Platform/Display/WindowDrawing.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/GrafPort.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/HIToolbox/MenuDrawing.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

// The menu the tracking has open now, as the screen shows it.
std::optional<ShownMenu> trackedMenu() {
    const TrackedMenu* open = MenuTracking::current();
    if (!open || !open->opener) return std::nullopt;
    const MenuOpener& opener = *open->opener;
    return ShownMenu{.menu = opener.menu.get(),
                     .titleLeft = opener.area.left,
                     .titleRight = opener.area.right,
                     .bounds = opener.bounds,
                     .item = open->highlighted};
}

// A calm slate behind every window.
constexpr double kDesktop[] = {0x4E / 255.0, 0x6C / 255.0, 0x7E / 255.0};
constexpr int kShadowReach = 6;
constexpr int kShadowDrop = 1;
// Beyond this many separate parts, composing what holds them all costs less than each alone.
constexpr std::size_t kMostParts = 32;

bool onScreen(const Window& window) {
    return window.isVisible() && !window.isCollapsed() && !window.isDisposed();
}

bool intersects(const Rect& a, const Rect& b) { return !isEmpty(intersection(a, b)); }

void add(std::vector<Rect>& damage, const Rect& rect) {
    if (!isEmpty(rect)) damage.push_back(rect);
}

Rect bounding(const std::vector<Rect>& rects) {
    Rect all = rects.front();
    for (const Rect& rect : rects) UnionRect(&all, &rect, &all);
    return all;
}

Rect menuBarRect() {
    const WindowServer& server = WindowServer::the();
    Rect bar = server.screenBounds();
    bar.bottom = static_cast<SInt16>(bar.top + server.menuBarHeight());
    return bar;
}

// A hairline outline on the structure's edge and a soft shadow falling from it.
void paintShadow(cairo_t* cr, const Rect& structure, bool shadowed) {
    const double left = structure.left;
    const double top = structure.top;
    const double width = structure.right - structure.left;
    const double height = structure.bottom - structure.top;
    cairo_set_line_width(cr, 1);
    if (shadowed) {
        for (int reach = kShadowReach; reach >= 2; --reach) {
            const double alpha = 0.2 * (kShadowReach + 1 - reach) / kShadowReach;
            cairo_set_source_rgba(cr, 0, 0, 0, alpha * alpha * 4);
            cairo_rectangle(cr, left - reach + 0.5, top - reach + 0.5 + kShadowDrop,
                            width + 2 * reach - 1, height + 2 * reach - 1);
            cairo_stroke(cr);
        }
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_rectangle(cr, left - 0.5, top - 0.5, width + 1, height + 1);
    cairo_stroke(cr);
}

}  // namespace

Compositor& Compositor::the() {
    static auto* compositor = [] {
        // What the pass draws itself it composes anyway.
        setWindowPortDrawn([](WindowRef window, const Rect& part) {
            Compositor& self = Compositor::the();
            if (!self.updating_) self.drawnInPorts_.emplace_back(window, part);
        });
        return new Compositor;
    }();
    return *compositor;
}

// What was drawn into the ports of windows on the screen, in screen coordinates: a window's
// port has its bounds' top-left at the content's.
void Compositor::takeDrawnInPorts(const std::vector<Window*>& onScreen, std::vector<Rect>& damage) {
    for (const auto& [window, part] : drawnInPorts_) {
        auto shown = std::find(onScreen.begin(), onScreen.end(), Window::live(window));
        CGrafPtr port = shown != onScreen.end() ? GetWindowPort(window) : nullptr;
        if (!port) continue;
        const Rect content = (*shown)->contentBounds();
        Rect drawn = part;
        OffsetRect(&drawn, static_cast<short>(content.left - port->bounds.left),
                   static_cast<short>(content.top - port->bounds.top));
        add(damage, intersection(drawn, content));
    }
    drawnInPorts_.clear();
}

Rect Compositor::footprint(const Rect& structure) {
    Rect around = structure;
    InsetRect(&around, -kShadowReach, -kShadowReach);
    around.bottom = static_cast<SInt16>(around.bottom + kShadowDrop);
    return around;
}

std::vector<Rect> Compositor::update() { return pass(false); }

void Compositor::composeAll() { pass(true); }

std::vector<Rect> Compositor::pass(bool everything) {
    std::vector<Rect> damage;
    if (updating_) return damage;
    updating_ = true;
    fitScreen(damage);
    if (everything) add(damage, WindowServer::the().screenBounds());
    // Handlers that draw may close windows; those drawn stay whole until the pass is done.
    std::vector<Owned<WindowRef>> kept;
    std::vector<Window*> onScreenNow;
    for (Window* window : WindowServer::the().windows()) {
        kept.push_back(Owned<WindowRef>::retained(window));
        if (onScreen(*window)) onScreenNow.push_back(window);
    }
    WindowDrawing::the().keepOnly(WindowServer::the().windows());
    for (Window* window : onScreenNow) {
        for (const Rect& drawn : WindowDrawing::the().draw(*window)) add(damage, drawn);
    }
    std::erase_if(onScreenNow, [](const Window* window) { return !onScreen(*window); });
    takeDrawnInPorts(onScreenNow, damage);
    placeWindows(onScreenNow, damage);
    lookAtMenuBar(damage);
    const Rect screen = WindowServer::the().screenBounds();
    for (Rect& part : damage) part = intersection(part, screen);
    std::erase_if(damage, [](const Rect& part) { return isEmpty(part); });
    if (damage.size() > kMostParts) damage = {bounding(damage)};
    if (!damage.empty()) {
        compose(damage);
        if (observer_) observer_(damage);
    }
    updating_ = false;
    return damage;
}

void Compositor::fitScreen(std::vector<Rect>& damage) {
    const Rect screen = WindowServer::the().screenBounds();
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    if (screen_ && cairo_image_surface_get_width(screen_) == width &&
        cairo_image_surface_get_height(screen_) == height) {
        return;
    }
    if (screen_) cairo_surface_destroy(screen_);
    screen_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    add(damage, screen);
}

// Front first, as the window list is.
void Compositor::placeWindows(const std::vector<Window*>& onScreen, std::vector<Rect>& damage) {
    std::vector<Placed> now;
    for (const Window* window : onScreen) {
        now.push_back(Placed{.window = window, .footprint = footprint(window->structureBounds())});
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        auto before = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& placed) {
            return placed.window == now[i].window;
        });
        if (before == placed_.end()) {
            add(damage, now[i].footprint);
        } else if (!EqualRect(&before->footprint, &now[i].footprint) ||
                   before - placed_.begin() != static_cast<std::ptrdiff_t>(i)) {
            add(damage, before->footprint);
            add(damage, now[i].footprint);
        }
    }
    for (const Placed& placed : placed_) {
        const bool gone = std::none_of(now.begin(), now.end(), [&](const Placed& still) {
            return still.window == placed.window;
        });
        if (gone) add(damage, placed.footprint);
    }
    placed_ = std::move(now);
}

void Compositor::lookAtMenuBar(std::vector<Rect>& damage) {
    std::vector<TitleLook> titles;
    for (const Owned<MenuRef>& menu : MenuBar::the().menus()) {
        CFStringRef title = menu.get()->title();
        titles.push_back(TitleLook{.title = title ? std::u16string(String::view(title)) : u"",
                                   .enabled = menu.get()->enabled()});
    }
    const std::optional<ShownMenu> shown = trackedMenu();
    if (titles != titles_ || shown.has_value() != menu_.has_value() ||
        (shown && menu_ && (shown->titleLeft != menu_->titleLeft || shown->menu != menu_->menu))) {
        add(damage, menuBarRect());
    }
    if (shown != menu_) {
        if (menu_) add(damage, footprint(menu_->bounds));
        if (shown) add(damage, footprint(shown->bounds));
    }
    titles_ = std::move(titles);
    menu_ = shown;
}

void Compositor::compose(const std::vector<Rect>& damage) {
    const Rect all = bounding(damage);
    cairo_t* cr = cairo_create(screen_);
    for (const Rect& part : damage) {
        cairo_rectangle(cr, part.left, part.top, part.right - part.left, part.bottom - part.top);
    }
    cairo_clip(cr);
    cairo_set_source_rgb(cr, kDesktop[0], kDesktop[1], kDesktop[2]);
    cairo_paint(cr);
    for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
        if (!intersects(placed->footprint, all)) continue;
        auto* window = const_cast<Window*>(placed->window);
        const Rect structure = window->structureBounds();
        paintShadow(cr, structure, !(window->attributes() & kWindowNoShadowAttribute));
        cairo_save(cr);
        cairo_translate(cr, structure.left, structure.top);
        cairo_rectangle(cr, 0, 0, structure.right - structure.left,
                        structure.bottom - structure.top);
        cairo_clip(cr);
        WindowDrawing::the().paint(cr, *window);
        cairo_restore(cr);
    }
    if (intersects(menuBarRect(), all)) paintMenuBar(cr);
    if (menu_ && intersects(footprint(menu_->bounds), all)) paintOpenMenu(cr);
    cairo_destroy(cr);
    cairo_surface_flush(screen_);
}

void Compositor::paintMenuBar(cairo_t* cr) {
    const Rect barRect = menuBarRect();
    const HIRect bar = toHIRect(barRect);
    CGContextRef context = createViewContext(cr, bar.size.height);
    const HIThemeMenuBarDrawInfo info{.version = 0, .state = kThemeMenuBarNormal, .attributes = 0};
    HIThemeDrawMenuBarBackground(&bar, &info, context, kHIThemeOrientationNormal);
    const MenuBarLayout layout = MenuBarLayout::current();
    for (const MenuTitle& title : layout.titles()) {
        const HIRect place =
            CGRectMake(title.left, bar.origin.y, title.right - title.left, bar.size.height);
        const bool selected =
            menu_ && menu_->menu == title.menu.get() && menu_->titleLeft == title.left;
        drawMenuTitle(context, bar, *title.menu.get(), place, selected);
    }
    CGContextRelease(context);
}

void Compositor::paintOpenMenu(cairo_t* cr) {
    const Menu* menu = Menu::live(menu_->menu);
    if (!menu) return;
    paintShadow(cr, menu_->bounds, true);
    CGContextRef context = createViewContext(cr, cairo_image_surface_get_height(screen_));
    drawMenu(context, *menu, toHIRect(menu_->bounds), menu_->item);
    CGContextRelease(context);
}

bool ShownMenu::operator==(const ShownMenu& other) const {
    return menu == other.menu && titleLeft == other.titleLeft && titleRight == other.titleRight &&
           EqualRect(&bounds, &other.bounds) && item == other.item;
}

}  // namespace qvplat
