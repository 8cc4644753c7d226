#include <array>

#include "Tools/qvtext/ColumnCommand.h"
#include "Tools/qvtext/ConvertCommand.h"
#include "Tools/qvtext/EolCommand.h"
#include "Tools/qvtext/FindCommand.h"
#include "Tools/qvtext/GuessCommand.h"
#include "Tools/qvtext/HiraganaCommand.h"
#include "Tools/qvtext/PictogramsCommand.h"
#include "Tools/qvtext/Subcommand.h"
#include "Tools/qvtext/WidthCommand.h"

namespace qvtext {

namespace {

const std::array<Subcommand, 8> kSubcommands{{
    convertCommand(),
    guessCommand(),
    widthCommand(),
    hiraganaCommand(),
    pictogramsCommand(),
    eolCommand(),
    columnCommand(),
    findCommand(),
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
