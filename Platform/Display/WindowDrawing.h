#pragma once
// A window drawn as its invalidation asks. What its views recorded (in their coordinates) and
// what its owner marked (InvalWindowRect, in content coordinates) is drawn again and then no
// longer needs drawing. The window keeps its pixels in two planes: the title bar and the
// toolbar, while it shows, in a frame image of its own, and the content in the window's port,
// where QuickDraw drawing goes. Each
// part drawn starts from the frame (HIThemeDrawWindowFrame and the title) or from the port's
// background, then the content gets kEventWindowDrawContent with the port current and clipped
// to the part, and then the views draw (ViewDrawing). Private to Platform/.

#include <map>
#include <vector>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

class Window;

class WindowDrawing {
public:
    static WindowDrawing& the();

    // Draws what needs drawing; answers the parts drawn, in screen coordinates.
    std::vector<Rect> draw(Window& window);
    // Paints the window as drawn, its structure's top-left corner at cr's origin: the title
    // bar, the content and the grow box over it.
    void paint(cairo_t* cr, Window& window);
    // Lets go of the frame images of windows no longer in the list.
    void keepOnly(const std::vector<Window*>& windows);

private:
    WindowDrawing() = default;
    cairo_surface_t* frameImage(const Window& window);
    // A part of the frame (the title bar and the toolbar), and one of the content, in root
    // coordinates.
    void drawFrame(Window& window, const HIRect& part);
    void drawContent(Window& window, const HIRect& part);

    std::map<const Window*, cairo_surface_t*> frames_;
};

}  // namespace qvplat
