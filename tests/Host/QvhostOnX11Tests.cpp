// qvhost with the Memo tool under an X server, as a person runs it on a desktop: its window
// shows the pixels of the headless screenshot of the same state, read back from the X server
// (at the desktop's scale, GDK_SCALE, each screen pixel a square of them), and a person's
// clicks and typing sent through the X server (xdotool) reach the memo, which the host saves
// when it quits. Runs under Xvfb through tests/scripts/run-under-xvfb (the QvhostUnderXvfb
// test), which sets QV_UNDER_XVFB; skipped elsewhere, so that no test opens a window on a
// person's desktop.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Support/Host/ScreenPng.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 900;
// A point of the memo's text, on the screen.
constexpr int kMemoX = 500;
constexpr int kMemoY = 400;

// Runs a shell command line in `folder` without waiting for it.
pid_t spawnIn(const fs::path& folder, const std::string& command) {
    const std::string line = "cd '" + folder.string() + "' && exec " + command;
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return -1;
    }
    return pid;
}

// The exit status, or -1 when the process is still running after `limit` (it is then killed).
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// xdotool types a character the keyboard lacks by mapping it to a spare key code for that one
// press, and a program that rereads the changed map meanwhile can miss the key: under load the
// first such character was lost. The characters get spare codes of their own first.
void mapToSpareKeyCodes(Display* display, const std::u32string& characters) {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    std::size_t next = 0;
    for (int code = high; code >= low && next < characters.size(); --code) {
        const KeySym* symbols = map + (code - low) * perCode;
        if (std::any_of(symbols, symbols + perCode, [](KeySym s) { return s != NoSymbol; })) {
            continue;
        }
        // The keysym of a Unicode character.
        KeySym both[2] = {0x1000000 + characters[next], 0x1000000 + characters[next]};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        ++next;
    }
    XFree(map);
    XSync(display, False);
}

class QvhostOnX11Test : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QV_UNDER_XVFB")) {
            GTEST_SKIP() << "runs under Xvfb, through the QvhostUnderXvfb test";
        }
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X server at DISPLAY";
    }
    void TearDown() override {
        // A host the test left running is killed.
        if (host_ > 0) waitFor(host_, 0ms);
        if (display_) XCloseDisplay(display_);
    }

    // Headless, the screen as the tools first show it.
    void takeHeadlessScreenshot() {
        const pid_t pid = spawnIn(home_, "env -u DISPLAY -u WAYLAND_DISPLAY '" QV_QVHOST_PATH
                                         "' --screenshot headless.png");
        ASSERT_EQ(waitFor(pid, 30s), 0);
    }

    // In a window on the X server: started, its tools up and the window mapped.
    void startShown() {
        std::ofstream(home_ / "ready.txt") << "wait 100\nscreenshot ready.png\n";
        host_ = spawnIn(home_, "'" QV_QVHOST_PATH "' --script ready.txt");
        ASSERT_GT(host_, 0);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!fs::exists(home_ / "ready.png") || !findWindow()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window came";
            std::this_thread::sleep_for(50ms);
        }
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_, &attributes);
        scale_ = attributes.width / kScreenWidth;
        ASSERT_GE(scale_, 1);
        EXPECT_EQ(attributes.width, kScreenWidth * scale_);
        EXPECT_EQ(attributes.height, kScreenHeight * scale_);
        Window child = 0;
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &left_, &top_,
                              &child);
    }

    // The host's top-level window: without a window manager, a child of the root.
    bool findWindow() {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XSync(display_, False);
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            return false;
        }
        for (unsigned i = 0; i < count && !window_; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes{};
            XGetWindowAttributes(display_, children[i], &attributes);
            if (attributes.map_state == IsViewable && XFetchName(display_, children[i], &name) &&
                std::string(name) == "QVHost") {
                window_ = children[i];
            }
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return window_ != 0;
    }

    // How many of the window's pixels differ from the screen pixel they show.
    int differingPixels(const hosttest::ScreenPng& screen) {
        XSync(display_, False);
        XImage* image = XGetImage(display_, window_, 0, 0, kScreenWidth * scale_,
                                  kScreenHeight * scale_, AllPlanes, ZPixmap);
        if (!image) return -1;
        int count = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const auto shown = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
                count += shown != (screen.at(x / scale_, y / scale_) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return count;
    }

    // Where a screen point lies on the X server's root.
    std::string rootPoint(int x, int y) const {
        return std::to_string(left_ + x * scale_ + scale_ / 2) + " " +
               std::to_string(top_ + y * scale_ + scale_ / 2);
    }

    fs::path home_ = std::getenv("HOME");
    Display* display_ = nullptr;
    pid_t host_ = -1;
    Window window_ = 0;
    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
};

TEST_F(QvhostOnX11Test, TheWindowShowsThePixelsOfTheHeadlessScreenshot) {
    takeHeadlessScreenshot();
    hosttest::ScreenPng headless(home_ / "headless.png");
    ASSERT_TRUE(headless.read());
    ASSERT_EQ(headless.width(), kScreenWidth);
    startShown();
    // The window's first frame reaches the server in its own time.
    int differing = differingPixels(headless);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (differing != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        differing = differingPixels(headless);
    }
    EXPECT_EQ(differing, 0) << "at " << scale_ << " pixels a point";
}

TEST_F(QvhostOnX11Test, WhatAPersonTypesThroughTheXServerIsInTheMemoAfterQuitting) {
    if (!xdotool("version")) GTEST_SKIP() << "xdotool is not installed (scripts/bootstrap)";
    startShown();
    ASSERT_TRUE(xdotool("mousemove " + rootPoint(kMemoX, kMemoY) + " click 1"));
    mapToSpareKeyCodes(display_, U"メモ帳");
    // The host takes the new map before the keys come.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(xdotool("type --delay 20 'typed on X \xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3'"));
    ASSERT_TRUE(xdotool("key ctrl+q"));
    EXPECT_EQ(waitFor(host_, 30s), 0) << "Command-Q, the desktop's Ctrl-Q, quit the host";
    host_ = -1;

    std::ifstream saved(home_ / "Documents" / "Quenvar" / "Memo" / "Memo.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "typed on X \x83\x81\x83\x82\x92\xA0") << "in Shift-JIS";
}

}  // namespace
