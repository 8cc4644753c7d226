#include "Platform/Files/Opener.h"

#include <cerrno>
#include <cstdlib>

#include "Platform/Files/LaunchServices.h"

namespace qvplat {

namespace {

// The opener normally hands over and ends at once; one that runs on (some desktops' openers
// wait for the application) is left running.
constexpr auto kOpenerLimit = std::chrono::seconds(10);

OSStatus startStatus(int error) {
    if (error == 0) return noErr;
    return error == ENOENT ? kLSApplicationNotFoundErr : kLSUnknownErr;
}

// xdg-open's exit statuses: 2 a file that does not exist, 3 a tool it needs is missing,
// 4 the action failed (no application for it).
OSStatus openerStatus(int exitStatus) {
    switch (exitStatus) {
        case 0:
            return noErr;
        case 2:
            return fnfErr;
        case 3:
        case 4:
            return kLSApplicationNotFoundErr;
        default:
            return kLSUnknownErr;
    }
}

}  // namespace

OSStatus launchCommand(const Command& command) {
    return startStatus(startProcess(command).startError);
}

OSStatus openWithDesktop(const std::string& target) {
    const char* setting = std::getenv("QV_OPENER");
    ProcessResult result =
        runProcess({setting && *setting ? setting : "xdg-open", target}, kOpenerLimit);
    if (result.startError != 0) return startStatus(result.startError);
    if (result.running) return noErr;  // it was started, which is all that can be known
    return result.exitStatus ? openerStatus(*result.exitStatus) : OSStatus{kLSUnknownErr};
}

}  // namespace qvplat
