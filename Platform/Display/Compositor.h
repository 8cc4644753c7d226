#pragma once
// The screen as the window server draws it: an image of the main screen's size, brought up to
// date before the event loop waits. Each window on the screen first draws what its
// invalidation asks for (WindowDrawing); then the parts of the screen that changed are
// composed again from the back to the front: the desktop, the windows in z-order, each with its
// outline and shadow, the menu bar, and the menu open in it. A part changed where a window drew,
// where a window appeared, went, moved, changed its size or its place in the order, where the
// menu bar's titles changed, and where a menu opened, closed or moved its highlight. Private to
// Platform/.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/Menus.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

class Window;

// The menu window open while a person tracks a menu, as last composed: its menu, the place of
// the area it opened from (a title of the menu bar, or a control), where it lies and the item
// highlighted.
struct ShownMenu {
    // Borrowed: the tracking holds the menu while it is open.
    MenuRef menu = nullptr;
    SInt16 titleLeft = 0;
    SInt16 titleRight = 0;
    Rect bounds{};
    // 0 for none.
    MenuItemIndex item = 0;

    bool operator==(const ShownMenu& other) const;
};

class Compositor {
public:
    static Compositor& the();

    // Brings the screen up to date; answers the parts composed again, in screen coordinates.
    // A handler that runs the event loop while it draws does not start another pass.
    std::vector<Rect> update();
    // Brings the screen up to date by composing all of it again, as a display that shows it
    // for the first time needs.
    void composeAll();
    // The screen's pixels as of the last update, ARGB with full alpha; null before the first.
    cairo_surface_t* screen() const { return screen_; }
    // What a window's shadow adds around its structure.
    static Rect footprint(const Rect& structure);
    // Told of the parts each pass composed again, so a display that shows the screen copies
    // only those; null for none.
    void setObserver(std::function<void(const std::vector<Rect>&)> observer) {
        observer_ = std::move(observer);
    }

private:
    struct Placed {
        const Window* window = nullptr;
        Rect footprint{};
    };
    struct TitleLook {
        std::u16string title;
        bool enabled = false;
        bool operator==(const TitleLook&) const = default;
    };

    Compositor() = default;
    std::vector<Rect> pass(bool everything);
    void fitScreen(std::vector<Rect>& damage);
    void placeWindows(const std::vector<Window*>& onScreen, std::vector<Rect>& damage);
    void lookAtMenuBar(std::vector<Rect>& damage);
    void takeDrawnInPorts(const std::vector<Window*>& onScreen, std::vector<Rect>& damage);
    void compose(const std::vector<Rect>& damage);
    void paintMenuBar(cairo_t* cr);
    void paintOpenMenu(cairo_t* cr);

    cairo_surface_t* screen_ = nullptr;
    std::vector<Placed> placed_;
    std::vector<TitleLook> titles_;
    std::optional<ShownMenu> menu_;
    std::function<void(const std::vector<Rect>&)> observer_;
    bool updating_ = false;
    // Drawing into windows' ports since the last pass, each in its port's coordinates.
    std::vector<std::pair<WindowRef, Rect>> drawnInPorts_;
};

}  // namespace qvplat
