#pragma once
// Shared pieces of the SDL2 back end's tests: the back end opened for a test on a screen of
// the test's size, and closed after; SDL events pushed as the desktop would send them; and the
// window's pixels compared with the screen's through the back end's own placement.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Display/Compositor.h"
#include "Platform/Display/SdlDisplay.h"
#include "Platform/Display/WindowServer.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/ScopedEnvironment.h"

namespace sdltest {

// The main screen at another size for the scope, as a display back end may set it.
class ScopedScreenSize {
public:
    ScopedScreenSize(SInt16 width, SInt16 height)
        : before_(qvplat::WindowServer::the().screenBounds()) {
        qvplat::WindowServer::the().setScreenSize(width, height);
    }
    ~ScopedScreenSize() {
        qvplat::WindowServer::the().setScreenSize(
            static_cast<SInt16>(before_.right - before_.left),
            static_cast<SInt16>(before_.bottom - before_.top));
    }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

private:
    Rect before_;
};

// The back end on SDL's dummy video driver, which needs no display, over a 400 x 300 screen
// unless the test asks for another; a test that wants the desktop to scale, or another driver,
// opens it again.
class SdlDisplayTest : public inputtest::InputTest {
protected:
    static constexpr SInt16 kScreenWidth = 400;
    static constexpr SInt16 kScreenHeight = 300;

    explicit SdlDisplayTest(SInt16 screenWidth = kScreenWidth, SInt16 screenHeight = kScreenHeight)
        : screen_(screenWidth, screenHeight) {}

    void SetUp() override { open("dummy", 1); }
    void TearDown() override {
        display_.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        inputtest::InputTest::TearDown();
    }

    // GDK_SCALE says how many pixels the desktop gives each point.
    void open(const char* driver, int desktopScale) {
        display_.reset();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        environment_.set("GDK_SCALE", std::to_string(desktopScale));
        display_ = qvplat::SdlDisplay::open("test");
        ASSERT_NE(display_, nullptr) << SDL_GetError();
        // What SDL says of the new window, and what a test before left, is not the test's.
        takeDesktopEvents();
    }
    qvplat::SdlDisplay& display() { return *display_; }

    // Runs the loop until SDL has nothing more to say and the platform has taken all of it.
    static void takeDesktopEvents() {
        const bool taken = qvplat::EventLoop::main().runUntil(
            [] {
                return !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
                       GetNumEventsInQueue(GetMainEventQueue()) == 0;
            },
            10.0);
        EXPECT_TRUE(taken) << "desktop events still waiting after ten seconds";
    }
    // Runs the loop until it has waited with nothing to do: the screen is drawn and shown.
    static void idle() {
        qvplat::EventLoop::main().runUntil([] { return false; }, 0.01);
    }

    // The window point whose pixels show the screen point's pixel.
    Point windowPoint(Point screen) const {
        const qvplat::ScreenPlacement& placement = display_->placement();
        return Point{
            .v = static_cast<short>((placement.top() + (screen.v + 0.5) * placement.scale()) /
                                    pixelsPerPoint()),
            .h = static_cast<short>((placement.left() + (screen.h + 0.5) * placement.scale()) /
                                    pixelsPerPoint())};
    }

private:
    double pixelsPerPoint() const {
        int points = 0;
        int pixels = 0;
        SDL_GetWindowSize(display_->window(), &points, nullptr);
        SDL_GetRendererOutputSize(SDL_GetRenderer(display_->window()), &pixels, nullptr);
        return static_cast<double>(pixels) / points;
    }

    ScopedScreenSize screen_;
    ScopedEnvironment environment_{"GDK_SCALE"};
    std::unique_ptr<qvplat::SdlDisplay> display_;
};

inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void pushButton(Uint32 type, Point window, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = window.h;
    event.button.y = window.v;
    push(event);
}

inline void pushMotion(Point window) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = window.h;
    event.motion.y = window.v;
    push(event);
}

inline void pushWheel(int x, int y, Point window, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    event.wheel.mouseX = window.h;
    event.wheel.mouseY = window.v;
    push(event);
}

inline void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 modifiers,
                    bool repeat = false) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = modifiers;
    push(event);
}

inline void pushText(const std::string& utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8.c_str(), sizeof event.text.text);
    push(event);
}

inline void pushEditing(const std::string& utf8, int start, int length) {
    SDL_Event event{};
    event.edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(event.edit.text, utf8.c_str(), sizeof event.edit.text);
    event.edit.start = start;
    event.edit.length = length;
    push(event);
}

inline void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    push(event);
}

// The window's drawable as the renderer last drew it, 0x00RRGGBB a pixel.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

inline WindowImage drawnWindow(SDL_Window* window) {
    WindowImage image;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_GetRendererOutputSize(renderer, &image.width, &image.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                                   image.width * 4),
              0)
        << SDL_GetError();
    return image;
}

// 0x00RRGGBB of a window pixel, from wherever the test read the window back.
using WindowPixel = std::function<std::uint32_t(int x, int y)>;

// Every pixel of the window's drawable equals the screen pixel the placement puts there, and
// the margin around the screen is black.
inline testing::AssertionResult showsTheScreen(const WindowPixel& shown, int width, int height,
                                               const qvplat::ScreenPlacement& placement) {
    cairo_surface_t* screen = qvplat::Compositor::the().screen();
    if (!screen) return testing::AssertionFailure() << "no screen drawn";
    cairo_surface_flush(screen);
    const unsigned char* data = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t expected = 0;
            const int column = static_cast<int>((x - placement.left()) / placement.scale());
            const int row = static_cast<int>((y - placement.top()) / placement.scale());
            if (x >= placement.left() && y >= placement.top() &&
                x < placement.left() + placement.width() &&
                y < placement.top() + placement.height()) {
                expected =
                    reinterpret_cast<const std::uint32_t*>(data + row * stride)[column] & 0xFFFFFF;
            }
            const std::uint32_t actual = shown(x, y);
            if (actual == expected) continue;
            if (differing++ == 0) {
                first << std::hex << "first at window pixel (" << std::dec << x << ", " << y
                      << "): 0x" << std::hex << actual << " where the screen has 0x" << expected;
            }
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " of " << width * height << " pixels differ; " << first.str();
}

}  // namespace sdltest
