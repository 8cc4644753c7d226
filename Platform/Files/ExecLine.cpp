#include "Platform/Files/ExecLine.h"

namespace qvplat {

namespace {

constexpr std::string_view kBlanks = " \t\n";
constexpr std::string_view kReserved = "\\><~|&;$*?#()`";
constexpr std::string_view kQuotedEscapes = "\"`$\\";
constexpr std::string_view kDeprecatedCodes = "dDnNvm";
constexpr std::string_view kCodes = "fFuUick";

bool isIn(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
bool isDocumentCode(char code) { return isIn("fFuU", code); }
// Codes that stand for a whole argument, or several.
bool isWholeArgumentCode(char code) { return isIn("FUi", code); }

}  // namespace

void ExecLine::Argument::add(char c) {
    if (pieces.empty() || pieces.back().code) pieces.push_back({});
    pieces.back().text += c;
}

bool ExecLine::readQuoted(std::string_view exec, std::size_t* at, Argument* argument) {
    char quote = exec[(*at)++];
    argument->quoted = true;
    while (*at < exec.size() && exec[*at] != quote) {
        char c = exec[*at];
        char next = *at + 1 < exec.size() ? exec[*at + 1] : '\0';
        if (c == '%') {
            // Inside quotes only %% is a field code; a document placed inside a quoted
            // argument would land in the middle of someone's script.
            if (next != '%') return false;
            argument->add('%');
            *at += 2;
        } else if (quote == '"' && c == '\\') {
            if (!isIn(kQuotedEscapes, next)) return false;
            argument->add(next);
            *at += 2;
        } else {
            argument->add(c);
            ++*at;
        }
    }
    if (*at >= exec.size()) return false;
    ++*at;
    return true;
}

bool ExecLine::readFieldCode(std::string_view exec, std::size_t* at, Argument* argument) {
    if (*at + 1 >= exec.size()) return false;
    char code = exec[*at + 1];
    *at += 2;
    if (code == '%') {
        argument->add('%');
    } else if (isIn(kCodes, code)) {
        argument->pieces.push_back({.text = {}, .code = code});
    } else if (!isIn(kDeprecatedCodes, code)) {
        return false;
    }
    return true;
}

bool ExecLine::readArgument(std::string_view exec, std::size_t* at, Argument* argument) {
    while (*at < exec.size() && !isIn(kBlanks, exec[*at])) {
        char c = exec[*at];
        if (c == '"' || c == '\'') {
            if (!readQuoted(exec, at, argument)) return false;
        } else if (c == '%') {
            if (!readFieldCode(exec, at, argument)) return false;
        } else if (isIn(kReserved, c)) {
            return false;
        } else {
            argument->add(c);
            ++*at;
        }
    }
    return true;
}

std::optional<ExecLine> ExecLine::parse(std::string_view exec) {
    // No argument can carry a NUL to a program.
    if (exec.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<Argument> words;
    for (std::size_t at = 0; at < exec.size();) {
        if (isIn(kBlanks, exec[at])) {
            ++at;
            continue;
        }
        Argument word;
        if (!readArgument(exec, &at, &word)) return std::nullopt;
        // An argument of dropped codes only is no argument.
        if (!word.pieces.empty() || word.quoted) words.push_back(std::move(word));
    }
    ExecLine line;
    if (!line.setArguments(std::move(words))) return std::nullopt;
    return line;
}

bool ExecLine::setArguments(std::vector<Argument> words) {
    if (words.empty()) return false;
    for (const Piece& piece : words.front().pieces) {
        if (piece.code) return false;
        program_ += piece.text;
    }
    if (program_.empty()) return false;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        for (const Piece& piece : word->pieces) {
            if (isDocumentCode(piece.code)) {
                if (documentCode_) return false;
                documentCode_ = piece.code;
            }
            if (isWholeArgumentCode(piece.code) && (word->pieces.size() > 1 || word->quoted)) {
                return false;
            }
        }
        arguments_.push_back(std::move(*word));
    }
    return true;
}

std::vector<Command> ExecLine::commands(const std::string& program, const ExecContext& context,
                                        const std::vector<std::string>& documents) const {
    bool oneEach = (documentCode_ == 'f' || documentCode_ == 'u') && documents.size() > 1;
    if (!oneEach) return {expand(program, context, documents)};
    std::vector<Command> commands;
    for (const std::string& document : documents) {
        commands.push_back(expand(program, context, {document}));
    }
    return commands;
}

Command ExecLine::expand(const std::string& program, const ExecContext& context,
                         const std::vector<std::string>& documents) const {
    Command command = {program};
    for (const Argument& argument : arguments_) {
        char whole = argument.pieces.size() == 1 ? argument.pieces.front().code : 0;
        if (whole == 'F' || whole == 'U') {
            command.insert(command.end(), documents.begin(), documents.end());
            continue;
        }
        if (whole == 'i') {
            if (!context.icon.empty()) command.insert(command.end(), {"--icon", context.icon});
            continue;
        }
        std::string text;
        bool literal = argument.quoted;
        for (const Piece& piece : argument.pieces) {
            switch (piece.code) {
                case 0:
                    text += piece.text;
                    literal = true;
                    break;
                case 'c':
                    text += context.name;
                    break;
                case 'k':
                    text += context.entry;
                    break;
                default:  // %f or %u
                    if (!documents.empty()) text += documents.front();
                    break;
            }
        }
        if (literal || !text.empty()) command.push_back(std::move(text));
    }
    return command;
}

}  // namespace qvplat
