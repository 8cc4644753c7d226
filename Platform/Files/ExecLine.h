#pragma once
// The command line of a desktop entry's Exec key, read as the Desktop Entry Specification
// gives it, after the key's string escapes (\s \n \t \r \\) are undone:
// - arguments are split at blanks outside quotes; an argument may be quoted in whole or in
//   part between double quotes, inside which \" \` \$ and \\ stand for the character and any
//   other backslash is an error; single quotes take everything up to the next one literally,
//   as the desktop's own launchers read them;
// - a reserved character (\ > < ~ | & ; $ * ? # ( ) `) outside quotes is an error: nothing
//   here is a shell, and a line that expects one is refused rather than guessed at;
// - field codes: %f and %u one document, %F and %U a list of them (a whole argument of its
//   own), %i "--icon" and the entry's icon (a whole argument), %c its name, %k its file, %%
//   a percent sign; the deprecated %d %D %n %N %v %m are dropped; any other code, a field
//   code inside quotes, a second document code, or one in the program is an error.
// Private to Platform/.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Files/ChildProcess.h"

namespace qvplat {

// What the field codes other than the documents' stand for.
struct ExecContext {
    std::string name;   // %c
    std::string icon;   // %i, which expands to nothing when this is empty
    std::string entry;  // %k
};

class ExecLine {
public:
    // Nothing when the line breaks the rules above or names no program.
    static std::optional<ExecLine> parse(std::string_view exec);

    // The first argument, as it stands in the line.
    const std::string& program() const { return program_; }
    bool takesDocuments() const { return documentCode_ != 0; }

    // The commands that open `documents` (absolute paths, so that none reads as an option),
    // `program` in place of the line's own: one for a line that takes a list or no documents,
    // one for each document for a line that takes one. A field code standing alone with
    // nothing to stand for leaves no argument.
    std::vector<Command> commands(const std::string& program, const ExecContext& context,
                                  const std::vector<std::string>& documents) const;

private:
    // Literal text, or a field code (code != 0).
    struct Piece {
        std::string text;
        char code = 0;
    };
    struct Argument {
        std::vector<Piece> pieces;
        bool quoted = false;
        void add(char c);
    };

    ExecLine() = default;
    // Each reads from exec[*at] on, leaves *at after what it read, and says whether that
    // kept the rules.
    static bool readArgument(std::string_view exec, std::size_t* at, Argument* argument);
    static bool readQuoted(std::string_view exec, std::size_t* at, Argument* argument);
    static bool readFieldCode(std::string_view exec, std::size_t* at, Argument* argument);
    // Takes the program and the arguments after it; false when they break the rules.
    bool setArguments(std::vector<Argument> words);
    Command expand(const std::string& program, const ExecContext& context,
                   const std::vector<std::string>& documents) const;

    std::string program_;
    std::vector<Argument> arguments_;  // after the program
    char documentCode_ = 0;            // f, F, u, U, or 0 for a line that takes no documents
};

}  // namespace qvplat
