#include "Platform/Display/ScreenImage.h"

#include <cairo.h>

#include "Platform/Display/Compositor.h"
#include "Platform/Display/WindowDrawing.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {

cairo_surface_t* screenImage() {
    Compositor::the().update();
    return Compositor::the().screen();
}

cairo_surface_t* wholeScreenImage() {
    Compositor::the().composeAll();
    return Compositor::the().screen();
}

cairo_surface_t* windowImage(WindowRef ref) {
    Window* window = Window::live(ref);
    if (!window) return nullptr;
    Compositor::the().update();
    // A window off the screen was not drawn by the update.
    WindowDrawing::the().draw(*window);
    const Rect structure = window->structureBounds();
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, structure.right - structure.left, structure.bottom - structure.top);
    cairo_t* cr = cairo_create(image);
    WindowDrawing::the().paint(cr, *window);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

OSStatus writeScreenPNG(const std::string& path) { return writePNG(screenImage(), path); }

OSStatus writeWindowPNG(WindowRef window, const std::string& path) {
    cairo_surface_t* image = windowImage(window);
    if (!image) return paramErr;
    OSStatus status = writePNG(image, path);
    cairo_surface_destroy(image);
    return status;
}

}  // namespace qvplat
