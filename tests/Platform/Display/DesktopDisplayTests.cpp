// Whether there is a desktop to show the screen on: an X display named in DISPLAY, or a
// Wayland socket (WAYLAND_DISPLAY, wayland-0 by default, in XDG_RUNTIME_DIR unless it is a
// path); without one, or where the display refuses the window, the window server stays headless.

#include <gtest/gtest.h>

#include <SDL2/SDL_hints.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Display/DesktopDisplay.h"
#include "Support/LabelledCase.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A folder for the test with a listening Unix socket named "wl-test" and "wayland-0", and a
// plain file named "not-a-socket".
class RuntimeFolder {
public:
    RuntimeFolder() {
        std::string pattern = (fs::temp_directory_path() / "qvtest-runtime-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (const char* name : {"wl-test", "wayland-0"}) listen(name);
        std::ofstream(path_ / "not-a-socket") << "x";
    }
    ~RuntimeFolder() {
        for (int socket : sockets_) close(socket);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    std::string path() const { return path_.string(); }

private:
    void listen(const char* name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string where = (path_ / name).string();
        ASSERT_LT(where.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, where.c_str());
        const int made = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(made, 0);
        sockets_.push_back(made);
        ASSERT_EQ(bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }

    fs::path path_;
    std::vector<int> sockets_;
};

struct DisplayCase {
    const char* label;
    const char* display;         // DISPLAY, or null for unset
    const char* waylandDisplay;  // WAYLAND_DISPLAY, or null; "<runtime>/" stands for the folder
    bool runtimeFolder;          // XDG_RUNTIME_DIR is the folder with the sockets
    bool expected;
};
using qvtest::PrintTo;

class DesktopDisplayTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DesktopDisplayTest, TheEnvironmentNamesADisplayOrNot) {
    const DisplayCase& c = GetParam();
    RuntimeFolder runtime;
    ScopedEnvironment environment{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    if (c.display) environment.set("DISPLAY", c.display);
    if (c.waylandDisplay) {
        std::string named = c.waylandDisplay;
        if (named.rfind("<runtime>/", 0) == 0) named = runtime.path() + named.substr(9);
        environment.set("WAYLAND_DISPLAY", named);
    }
    if (c.runtimeFolder) environment.set("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_EQ(qvplat::hasDesktopDisplay(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopDisplayTest,
    testing::Values(
        DisplayCase{"nothing", nullptr, nullptr, false, false},
        DisplayCase{"an X display", ":0", nullptr, false, true},
        DisplayCase{"an empty DISPLAY", "", nullptr, false, false},
        DisplayCase{"a Wayland socket by name", nullptr, "wl-test", true, true},
        DisplayCase{"wayland-0 when none is named", nullptr, nullptr, true, true},
        DisplayCase{"a named socket that is not there", nullptr, "wl-gone", true, false},
        DisplayCase{"a file that is no socket", nullptr, "not-a-socket", true, false},
        DisplayCase{"a socket's path", nullptr, "<runtime>/wl-test", false, true},
        DisplayCase{"a name without a runtime folder", nullptr, "wl-test", false, false}));

TEST(DesktopDisplay, WithoutADisplayOrWhereItRefusesTheScreenStaysHeadless) {
    ScopedEnvironment environment{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    EXPECT_FALSE(qvplat::startDesktopDisplay("test"));
    // An X display that no server answers.
    environment.set("DISPLAY", ":987");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    EXPECT_FALSE(qvplat::startDesktopDisplay("test"));
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
