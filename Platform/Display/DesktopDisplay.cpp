#include "Platform/Display/DesktopDisplay.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "Platform/Display/SdlDisplay.h"

namespace qvplat {
namespace {

// Never destroyed: SDL is not to be called while the process ends.
std::unique_ptr<SdlDisplay>& shown() {
    static auto* display = new std::unique_ptr<SdlDisplay>;
    return *display;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isSocket(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

bool hasDesktopDisplay() {
    if (!environment("DISPLAY").empty()) return true;
    std::string socket = environment("WAYLAND_DISPLAY");
    if (socket.empty()) socket = "wayland-0";
    if (socket.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        socket = runtime + "/" + socket;
    }
    return isSocket(socket);
}

bool startDesktopDisplay(const std::string& title) {
    if (!shown() && hasDesktopDisplay()) shown() = SdlDisplay::open(title);
    return shown() != nullptr;
}

void stopDesktopDisplay() { shown().reset(); }

}  // namespace qvplat
