#pragma once
// Desktop entry files, read as the Desktop Entry Specification gives them, for the
// applications they describe. Private to Platform/.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Files/ExecLine.h"

namespace qvplat {

class DesktopEntry {
public:
    // The application that an entry's text describes: its first group is [Desktop Entry]
    // and holds Type=Application, no Hidden=true, a TryExec program that is there when it
    // names one, and an Exec line that reads (ExecLine.h) and whose program is there.
    // Nothing otherwise, and for a group or key given twice. `file` is where the text came
    // from, for %k.
    static std::optional<DesktopEntry> parseApplication(std::string_view text,
                                                        const std::filesystem::path& file);
    // The same for the regular file at `file`.
    static std::optional<DesktopEntry> readApplication(const std::filesystem::path& file);

    // The program that the entry runs: the Exec line's, found in PATH when it is a bare name.
    const std::filesystem::path& program() const { return program_; }
    // The commands that open `documents` with the application, each document an absolute
    // path; nothing when documents are given to an entry that takes none.
    std::optional<std::vector<Command>> commandsFor(
        const std::vector<std::filesystem::path>& documents) const;

private:
    DesktopEntry(ExecLine exec, std::filesystem::path program, ExecContext context)
        : exec_(std::move(exec)), program_(std::move(program)), context_(std::move(context)) {}

    ExecLine exec_;
    std::filesystem::path program_;
    ExecContext context_;
};

}  // namespace qvplat
