#include "Platform/Files/ApplicationLaunch.h"

#include <sys/stat.h>

#include <optional>

#include "Platform/Files/DesktopEntry.h"
#include "Platform/Files/LaunchItemInfo.h"
#include "Platform/Files/Opener.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

bool isExecutableFile(const fs::path& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

Command withDocuments(const fs::path& program, const std::vector<fs::path>& documents) {
    Command command = {fs::absolute(program).string()};
    for (const fs::path& document : documents) {
        command.push_back(fs::absolute(document).string());
    }
    return command;
}

// The commands that start `app` with `documents`, or nothing with *status set.
std::optional<std::vector<Command>> applicationCommands(const fs::path& app,
                                                        const std::vector<fs::path>& documents,
                                                        OSStatus* status) {
    if (Bundle* bundle = applicationBundle(app)) {
        std::optional<fs::path> program = bundle->executable();
        if (program) return std::vector<Command>{withDocuments(*program, documents)};
        *status = kLSNoExecutableErr;
        return std::nullopt;
    }
    // A desktop entry runs its Exec line, never the entry file itself.
    if (app.extension() == ".desktop") {
        std::optional<DesktopEntry> entry = DesktopEntry::readApplication(app);
        std::optional<std::vector<Command>> commands =
            entry ? entry->commandsFor(documents) : std::nullopt;
        if (!commands) *status = entry ? kLSAppDoesNotClaimTypeErr : kLSNotAnApplicationErr;
        return commands;
    }
    if (isExecutableFile(app)) return std::vector<Command>{withDocuments(app, documents)};
    *status = kLSNotAnApplicationErr;
    return std::nullopt;
}

}  // namespace

OSStatus launchApplication(const fs::path& app, const std::vector<fs::path>& documents) {
    OSStatus status = noErr;
    std::optional<std::vector<Command>> commands = applicationCommands(app, documents, &status);
    if (!commands) return status;
    for (const Command& command : *commands) {
        if (OSStatus started = launchCommand(command); started != noErr) return started;
    }
    return noErr;
}

}  // namespace qvplat
