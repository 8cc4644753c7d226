// Desktop entries on arbitrary bytes, read both as an entry's text and as an Exec line. A
// line that reads starts the program it is given first in every command; a line that takes
// no documents ignores them, one that takes a list starts once with an argument for each,
// and one that takes one document starts once for each.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Files/DesktopEntry.h"
#include "Platform/Files/ExecLine.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void checkExecLine(std::string_view text) {
    std::optional<qvplat::ExecLine> line = qvplat::ExecLine::parse(text);
    if (!line) return;
    require(!line->program().empty());
    const qvplat::ExecContext context{.name = "Name", .icon = "icon", .entry = "/entry"};
    auto commands = [&](std::vector<std::string> documents) {
        std::vector<qvplat::Command> made = line->commands("/program", context, documents);
        for (const qvplat::Command& command : made) {
            require(!command.empty() && command.front() == "/program");
            for (const std::string& argument : command) {
                require(argument.find('\0') == std::string::npos);
            }
        }
        return made;
    };
    std::vector<qvplat::Command> none = commands({});
    std::vector<qvplat::Command> one = commands({"/first"});
    std::vector<qvplat::Command> two = commands({"/first", "/second"});
    require(none.size() == 1 && one.size() == 1);
    if (!line->takesDocuments()) {
        require(one == none && two == none);
    } else if (two.size() == 2) {
        // One start for each document, each as for that document alone.
        require(two.front() == one.front() && two.back() == commands({"/second"}).front());
    } else {
        // One start with the list, one argument for each document.
        require(two.size() == 1 && two.front().size() == one.front().size() + 1 &&
                one.front().size() == none.front().size() + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    checkExecLine(text);
    if (auto entry = qvplat::DesktopEntry::parseApplication(text, "/fuzz/entry.desktop")) {
        require(entry->program().is_absolute());
        require(entry->commandsFor({}).has_value());
    }
    return 0;
}
