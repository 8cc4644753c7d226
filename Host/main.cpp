// qvhost: the host application. With a display it shows its screen in a desktop window;
// without one it runs headless and, given nothing to do, writes its screen to a file and says
// where.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Host/HostApplication.h"
#include "Host/HostScript.h"
#include "Platform/Display/DesktopDisplay.h"
#include "Platform/Display/ScreenImage.h"

namespace {

constexpr const char* kUsage =
    "usage: qvhost [--screenshot FILE.png] [--script FILE] [--tools FOLDER]...\n"
    "  --screenshot FILE.png  write the screen once the tools are up (after the script) and quit\n"
    "  --script FILE          play the scripted session in FILE (docs/HostScripts.md)\n"
    "  --tools FOLDER         look for tool bundles in FOLDER instead of the standard folders\n"
    "Without a display the host runs headless; given neither option it writes its screen to\n"
    "qvhost-screen.png in the current folder and prints the file's path.\n";

constexpr const char* kDefaultScreenshot = "qvhost-screen.png";

// What main shares with the callback that ends the session. It travels as a raw pointer and lives
// in main's frame, so it stays valid for as long as the event loop runs.
struct Session {
    HostApplication* host = nullptr;
    std::string screenshot;
    // False only when a display is up and no screenshot was asked for; a script that succeeds then
    // leaves the host open.
    bool leaveWhenDone = false;
    std::string scriptFile;
    // Borrowed from main, and null when there is no script.
    const ScriptPlayer* player = nullptr;
    // The exit status, 1 once a step of the session has failed. Bad options and unreadable scripts
    // return 2 before a session exists.
    int status = 0;
};

// The batch session ends: the screen written, then the host quits as a person's Quit would. A
// failed script step ends the session, display or not, with the screen left unwritten.
void finish(void* context) {
    auto* session = static_cast<Session*>(context);
    const bool failed = session->player && session->player->failed();
    if (failed) {
        std::fprintf(stderr, "qvhost: %s: %s\n", session->scriptFile.c_str(),
                     session->player->failure().c_str());
        session->status = 1;
    } else if (!session->screenshot.empty()) {
        if (qvplat::writeScreenPNG(session->screenshot) != noErr) {
            std::fprintf(stderr, "qvhost: the screen cannot be written to %s\n",
                         session->screenshot.c_str());
            session->status = 1;
        }
    }
    if (!session->leaveWhenDone && !failed) return;
    // A refusal is reported and sets the status, but the event loop is stopped all the same.
    if (!session->host->quit()) {
        std::fprintf(stderr, "qvhost: a tool did not let the host quit\n");
        session->status = 1;
    }
    QuitApplicationEventLoop();
}

// Adapts finish to the timer's callback signature and removes the timer that has just fired.
void finishLater(EventLoopTimerRef timer, void* context) {
    RemoveEventLoopTimer(timer);
    finish(context);
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    std::string scriptFile;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        // An option that comes last has no value, so it fails the tests below and reaches the
        // final branch, which tells it apart from an unknown one. A value is taken as it stands:
        // in "--script --help" the second word is the file name.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--script") == 0 && hasValue) {
            scriptFile = argv[++i];
        } else if (std::strcmp(argv[i], "--tools") == 0 && hasValue) {
            folders.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            const bool known = std::strcmp(argv[i], "--screenshot") == 0 ||
                               std::strcmp(argv[i], "--script") == 0 ||
                               std::strcmp(argv[i], "--tools") == 0;
            std::fprintf(stderr,
                         known ? "qvhost: %s needs a value\n" : "qvhost: unknown option %s\n",
                         argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::unique_ptr<ScriptPlayer> player;
    HostScript script;
    if (!scriptFile.empty()) {
        std::string error;
        // The script is read before the display or the host starts, so a failure here can return
        // with nothing to shut down.
        std::optional<HostScript> read = HostScript::read(scriptFile, error);
        if (!read) {
            std::fprintf(stderr, "qvhost: %s: %s\n", scriptFile.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*read);
    }

    // A display that is present but fails to start counts as none, and the host then runs
    // headless.
    const bool shown = qvplat::hasDesktopDisplay() && qvplat::startDesktopDisplay("QVHost");
    const bool reportDefault = !shown && screenshot.empty() && scriptFile.empty();
    if (reportDefault) screenshot = kDefaultScreenshot;

    // Folders given on the command line replace the standard ones rather than adding to them.
    HostApplication host(folders.empty() ? HostApplication::standardToolFolders() : folders);
    host.start();
    Session session{.host = &host,
                    .screenshot = screenshot,
                    .leaveWhenDone = !shown || !screenshot.empty(),
                    .scriptFile = scriptFile};
    if (!scriptFile.empty()) {
        player = std::make_unique<ScriptPlayer>(std::move(script), finish, &session);
        session.player = player.get();
    } else if (session.leaveWhenDone) {
        EventLoopTimerRef timer = nullptr;
        // With no delay and no interval the timer fires once, as soon as the loop runs. Calling
        // finish directly would ask the loop to quit before it had started.
        InstallEventLoopTimer(GetMainEventLoop(), 0, 0, finishLater, &session, &timer);
    }
    RunApplicationEventLoop();
    // The player is declared before the host and the session, so it would outlive both if it were
    // not released here; it holds a pointer to the session.
    player.reset();
    // The loop can also end without finish, so the host is asked to quit here unless it has
    // already ended.
    if (!host.ended() && !host.quit()) session.status = 1;
    if (reportDefault && session.status == 0) {
        std::printf("qvhost: no display; the screen is in %s\n",
                    std::filesystem::absolute(screenshot).c_str());
    }
    qvplat::stopDesktopDisplay();
    return session.status;
}
