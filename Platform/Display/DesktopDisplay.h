#pragma once
// The window server on the desktop, for the host application: with a display (DISPLAY, or a
// Wayland socket) the main screen is shown in a desktop window, scaled for a high-density
// display, and the window's mouse, wheel, keys, text and input method, and the desktop's
// clipboard, come back into the platform as a person's input, routed as the scripted input's
// is. Without one the window server stays headless, as it starts. Started before the
// application's loop runs, the back end does its work whenever that loop (or any other) waits.

#include <string>

namespace qvplat {

// Whether the environment names a display: DISPLAY, or a Wayland socket (WAYLAND_DISPLAY, by
// default wayland-0, in XDG_RUNTIME_DIR unless it is a path).
bool hasDesktopDisplay();
// Answers whether the screen is shown now: false without a display, or when the display
// refuses the window (the reason goes to standard error). Starting again changes nothing.
bool startDesktopDisplay(const std::string& title);
// Closes the window; the loop waits as it did before the start.
void stopDesktopDisplay();

}  // namespace qvplat
