#include "Platform/Display/SdlDisplay.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Platform/Display/Compositor.h"
#include "Platform/Display/InputRouting.h"
#include "Platform/Display/ScreenImage.h"
#include "Platform/Display/WindowServer.h"

namespace qvplat {
namespace {

// How long SDL is waited on at a time: how far a virtual clock moves each time, and how often
// a real one comes back to the loop with nothing to do.
constexpr Nanoseconds kLongestWait = 100'000'000;
constexpr int kLargestDesktopScale = 4;

void reportRefusal(const char* what) {
    std::fprintf(stderr, "Display: %s (%s); the screen is not shown\n", what, SDL_GetError());
}

int desktopScale() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "wayland") return 1;
    const char* asked = std::getenv("GDK_SCALE");
    return std::clamp(asked ? std::atoi(asked) : 1, 1, kLargestDesktopScale);
}

// The screen at the desktop's scale, made smaller to fit the desktop where it would not.
PixelSize windowSize(const Rect& screen) {
    const int scale = desktopScale();
    double width = (screen.right - screen.left) * scale;
    double height = (screen.bottom - screen.top) * scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fits = std::min({1.0, usable.w / width, usable.h / height});
        width *= fits;
        height *= fits;
    }
    return PixelSize{.width = static_cast<int>(width), .height = static_cast<int>(height)};
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const std::string& title) {
    // An input method's unconfirmed text comes whole, however long.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // A desktop program leaves the screen saver alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportRefusal("no video driver");
        return nullptr;
    }
    const PixelSize size = windowSize(WindowServer::the().screenBounds());
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window) {
        reportRefusal("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        reportRefusal("no renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(window, renderer));
}

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
    InputRouting::install();
    previous_ = EventLoop::main().setInputSource(this);
    Compositor::the().setObserver([this](const std::vector<Rect>& parts) {
        changed_.insert(changed_.end(), parts.begin(), parts.end());
    });
    wholeScreenImage();
    SDL_StartTextInput();
    clipboard_.takeDesktopText();
    present();
}

SdlDisplay::~SdlDisplay() {
    Compositor::the().setObserver(nullptr);
    EventLoop::main().setInputSource(previous_);
    SDL_StopTextInput();
    cursor_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::waitForInput(Nanoseconds deadline) {
    clipboard_.giveScrapText();
    cursor_->follow();
    present();
    // Back to the loop after any event, so that it looks again at what it waits for, and the
    // window is shown again after an exposure before anything else waits.
    Clock& clock = Clock::current();
    for (Nanoseconds now = clock.now(); !takeEvents() && now < deadline; now = clock.now()) {
        const Nanoseconds slice = std::min(deadline - now, kLongestWait);
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>((slice + 999'999) / 1'000'000)) == 0) {
            // A real clock is there already; a virtual one stood still meanwhile.
            clock.waitUntil(now + slice);
        }
    }
}

bool SdlDisplay::takeEvents() {
    bool took = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        took = true;
        // Of a run of moves, only where the last one ends matters.
        SDL_Event next;
        if (event.type == SDL_MOUSEMOTION &&
            SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_MOUSEMOTION) {
            continue;
        }
        take(event);
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }
    return took;
}

void SdlDisplay::take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The mouse events after it are placed in the new size.
                    place();
                    whole_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    whole_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    clipboard_.takeDesktopText();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_.focusLost();
                    break;
            }
            return;
        case SDL_CLIPBOARDUPDATE:
            clipboard_.takeDesktopText();
            return;
        case SDL_RENDER_DEVICE_RESET:
            // The device's textures went with it.
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
            whole_ = true;
            return;
        case SDL_RENDER_TARGETS_RESET:
            whole_ = true;
            return;
        default:
            input_.take(event, placement_);
    }
}

void SdlDisplay::place() {
    PixelSize window;
    PixelSize drawable;
    SDL_GetWindowSize(window_, &window.width, &window.height);
    SDL_GetRendererOutputSize(renderer_, &drawable.width, &drawable.height);
    placement_ = ScreenPlacement(WindowServer::the().screenBounds(), window, drawable);
}

void SdlDisplay::present() {
    if (!whole_ && changed_.empty()) return;
    copyToTexture();
    if (!texture_) return;
    place();
    SDL_SetTextureScaleMode(texture_,
                            placement_.wholeScale() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    const SDL_Rect shown{placement_.left(), placement_.top(), placement_.width(),
                         placement_.height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    SDL_RenderPresent(renderer_);
    whole_ = false;
    changed_.clear();
}

void SdlDisplay::copyToTexture() {
    cairo_surface_t* screen = Compositor::the().screen();
    if (!screen) return;
    const int width = cairo_image_surface_get_width(screen);
    const int height = cairo_image_surface_get_height(screen);
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &textureWidth, &textureHeight);
    if (!texture_ || textureWidth != width || textureHeight != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Cairo's ARGB32 is SDL's ARGB8888: a 32-bit word a pixel, alpha in its top byte.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            reportRefusal("no texture for the screen");
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        whole_ = true;
    }
    cairo_surface_flush(screen);
    const unsigned char* pixels = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    const Rect all{0, 0, static_cast<SInt16>(height), static_cast<SInt16>(width)};
    for (const Rect& changed : whole_ ? std::vector<Rect>{all} : changed_) {
        Rect part{};
        SectRect(&changed, &all, &part);
        if (EmptyRect(&part)) continue;
        const SDL_Rect place{part.left, part.top, part.right - part.left, part.bottom - part.top};
        SDL_UpdateTexture(texture_, &place, pixels + part.top * stride + part.left * 4, stride);
    }
}

}  // namespace qvplat
