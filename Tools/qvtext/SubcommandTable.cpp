#include <array>

#include "Tools/qvtext/ConvertCommand.h"
#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

namespace {

const std::array<Subcommand, 1> kSubcommands{{
    convertCommand(),
}};

}  // namespace

std::span<const Subcommand> subcommands() { return kSubcommands; }

const Subcommand* findSubcommand(std::string_view name) {
    for (const Subcommand& command : kSubcommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace qvtext
