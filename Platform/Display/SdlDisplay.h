#pragma once
// The SDL2 back end of the window server: the main screen shown in a desktop window, and that
// window's input brought back. Made, it is the main loop's input source, so everything happens
// when the loop waits: the parts of the screen the drawing pass composed again go to the
// window, the pointer takes the theme cursor in use (SdlCursor), SDL's events become the
// platform's (SdlInput), and the desktop's clipboard and the scrap are kept as one
// (DesktopClipboard). The loop's clock may be a test's virtual one, which
// moves only while waited on: SDL is waited on in real time a little at a time, and the clock
// then brought along. Private to Platform/.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Display/DesktopClipboard.h"
#include "Platform/Display/ScreenPlacement.h"
#include "Platform/Display/SdlCursor.h"
#include "Platform/Display/SdlInput.h"
#include "Platform/Events/EventLoop.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace qvplat {

class SdlDisplay final : public InputSource {
public:
    // Opens the window on SDL's video driver (the desktop's, or the one SDL_VIDEODRIVER names)
    // and installs it; null, with SDL's reason on standard error, when the driver refuses.
    // Points are pixels on X11, so there the window is GDK_SCALE times the screen's size, as
    // a desktop that scales its programs asks; Wayland scales a window by itself, giving the
    // drawable more pixels than the window has points.
    static std::unique_ptr<SdlDisplay> open(const std::string& title);
    // Closes the window and gives the loop back the input source it had before.
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void waitForInput(Nanoseconds deadline) override;

    SDL_Window* window() const { return window_; }
    // Where the screen stood in the window when it was last shown.
    const ScreenPlacement& placement() const { return placement_; }

private:
    SdlDisplay(SDL_Window* window, SDL_Renderer* renderer);
    // Shows what changed since the last time, if anything did.
    void present();
    // Where the screen goes in the window at its size now.
    void place();
    void copyToTexture();
    // Takes the events SDL has; answers whether there were any.
    bool takeEvents();
    void take(const SDL_Event& event);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    ScreenPlacement placement_;
    std::vector<Rect> changed_;
    // The window needs all of it again: it was shown, exposed, resized, or its texture lost.
    bool whole_ = true;
    SdlInput input_;
    // Freed in the destructor, before SDL's video is: SDL frees what cursors it still has.
    std::unique_ptr<SdlCursor> cursor_ = std::make_unique<SdlCursor>();
    DesktopClipboard clipboard_;
    InputSource* previous_ = nullptr;
};

}  // namespace qvplat
