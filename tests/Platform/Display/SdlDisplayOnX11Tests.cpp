// Under an X server the SDL2 back end's window shows the pixels of the headless screen: the
// pixels read back from the X server itself, at the desktop's scale (GDK_SCALE) each screen
// pixel a square of them; and the pointer over it takes the theme cursor in use. Runs under Xvfb
// through tests/scripts/run-under-xvfb (the SdlDisplayUnderXvfb test), which sets QV_UNDER_XVFB;
// skipped elsewhere, so that no test opens a window on a person's desktop.

#include <gtest/gtest.h>

#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/SdlTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using inputtest::ShownWindow;
using windowtest::rect;

// Read before any fixture puts GDK_SCALE aside for its test.
const int gDesktopScale = [] {
    const char* scale = std::getenv("GDK_SCALE");
    return scale ? std::atoi(scale) : 1;
}();

// The window's pixels as the X server holds them.
class ServerImage {
public:
    explicit ServerImage(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        image_ = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0,
                           static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    ~ServerImage() {
        if (image_) XDestroyImage(image_);
    }
    ServerImage(const ServerImage&) = delete;
    ServerImage& operator=(const ServerImage&) = delete;

    bool taken() const { return image_ != nullptr; }
    int width() const { return image_->width; }
    int height() const { return image_->height; }
    std::uint32_t at(int x, int y) const {
        return static_cast<std::uint32_t>(XGetPixel(image_, x, y)) & 0xFFFFFF;
    }

private:
    XImage* image_ = nullptr;
};

CFStringRef text(const char* utf8) { return qvplat::String::fromUTF8(utf8); }

class SdlDisplayOnX11Test : public sdltest::SdlDisplayTest {
protected:
    SdlDisplayOnX11Test() : SdlDisplayTest(1440, 900) {}

    void SetUp() override {
        if (!std::getenv("QV_UNDER_XVFB")) {
            GTEST_SKIP() << "runs under Xvfb, through the SdlDisplayUnderXvfb test";
        }
        open("x11", gDesktopScale);
    }
    void TearDown() override {
        ClearMenuBar();
        sdltest::SdlDisplayTest::TearDown();
    }
};

TEST_F(SdlDisplayOnX11Test, TheWindowShowsTheHeadlessScreensPixels) {
    menutest::ScopedMenu file(128);
    menutest::ScopedMenu edit(129);
    CFStringRef fileTitle = text("File");
    CFStringRef editTitle = text("\xE7\xB7\xA8\xE9\x9B\x86");
    SetMenuTitleWithCFString(file, fileTitle);
    SetMenuTitleWithCFString(edit, editTitle);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);

    ShownWindow back(rect(120, 80, 620, 760));
    ShownWindow front(rect(260, 520, 700, 1200));
    CFStringRef title = text("\xE3\x83\xA1\xE3\x83\xA2 Memo");
    SetWindowTitleWithCFString(front, title);
    ControlRef button = nullptr;
    ControlRef labelled = nullptr;
    const Rect buttonBounds = rect(380, 520, 400, 600);
    const Rect labelBounds = rect(20, 20, 40, 400);
    CFStringRef buttonTitle = text("OK");
    CFStringRef label = text(
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3"
        "\x82\xAD\xE3\x82\xB9\xE3\x83\x88 text");
    ASSERT_EQ(CreatePushButtonControl(front, &buttonBounds, buttonTitle, &button), noErr);
    ASSERT_EQ(CreateStaticTextControl(front, &labelBounds, label, nullptr, &labelled), noErr);
    for (CFStringRef made : {fileTitle, editTitle, title, buttonTitle, label}) CFRelease(made);

    // The server maps and exposes the window in its own time.
    qvplat::EventLoop::main().runUntil([] { return false; }, 0.5);
    idle();
    ServerImage shown(display().window());
    ASSERT_TRUE(shown.taken()) << "no image from the X server";
    EXPECT_EQ(shown.width(), 1440 * gDesktopScale);
    EXPECT_EQ(shown.height(), 900 * gDesktopScale);
    EXPECT_EQ(display().placement().scale(), gDesktopScale);
    EXPECT_TRUE(sdltest::showsTheScreen([&shown](int x, int y) { return shown.at(x, y); },
                                        shown.width(), shown.height(), display().placement()));
}

TEST_F(SdlDisplayOnX11Test, ThePointerTakesTheThemeCursorInUse) {
    idle();
    SDL_Cursor* arrow = SDL_GetCursor();
    ASSERT_EQ(SetThemeCursor(kThemeIBeamCursor), noErr);
    idle();
    SDL_Cursor* beam = SDL_GetCursor();
    EXPECT_NE(beam, arrow);
    ASSERT_EQ(SetThemeCursor(kThemeArrowCursor), noErr);
    idle();
    EXPECT_EQ(SDL_GetCursor(), arrow);
    ASSERT_EQ(SetThemeCursor(kThemeIBeamCursor), noErr);
    idle();
    EXPECT_EQ(SDL_GetCursor(), beam) << "each system cursor is made once";
    SetThemeCursor(kThemeArrowCursor);
}

}  // namespace
