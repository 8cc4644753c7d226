#pragma once
// The screen, or one window, as an image: what the headless back end writes as PNG files and
// tests compare with their reference images. Each is brought up to date first, as the event
// loop would before it waits. Private to Platform/.

#include <string>

#include "Platform/HIToolbox/MacWindows.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

// The whole screen, borrowed: the window server keeps it.
cairo_surface_t* screenImage();
// The same, composed whole again rather than only where it changed, as a display that shows
// it for the first time needs it.
cairo_surface_t* wholeScreenImage();
// The window's structure (its title bar and content, the grow box on it, no shadow), drawn
// even while the window is hidden; a new image the caller destroys, null for no live window.
cairo_surface_t* windowImage(WindowRef window);

// noErr; paramErr for no live window; ioErr when the file cannot be written.
OSStatus writeScreenPNG(const std::string& path);
OSStatus writeWindowPNG(WindowRef window, const std::string& path);

}  // namespace qvplat
