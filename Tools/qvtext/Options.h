#pragma once
// Command-line options shared by every subcommand: the table a subcommand declares its
// options in, and the parser that reads arguments against it.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvtext {

struct OptionSpec {
    std::string_view longName = {};   // "from" for --from
    char shortName = 0;               // 'f' for -f; 0 for none
    std::string_view valueName = {};  // "ENCODING"; empty for an option without a value
    std::string_view help = {};       // one line
    // May be given more than once, each value kept; otherwise a second one is refused.
    bool repeatable = false;
};

// The options every subcommand takes: -o FILE, --help, --version.
std::span<const OptionSpec> commonOptions();

class ParsedArguments {
public:
    bool has(std::string_view longName) const { return values_.contains(longName); }
    // The option's value; of a repeatable option, the first one.
    std::optional<std::string_view> value(std::string_view longName) const;
    // Every value of the option, in the order given.
    std::span<const std::string> values(std::string_view longName) const;
    // Files named on the command line, "-" for standard input, in order.
    const std::vector<std::string>& operands() const { return operands_; }

    // False when the option has a value already.
    bool add(std::string_view longName, std::string_view value) {
        return values_.emplace(longName, std::vector<std::string>{std::string(value)}).second;
    }
    void append(std::string_view longName, std::string_view value) {
        values_[std::string(longName)].emplace_back(value);
    }
    void addOperand(std::string_view operand) { operands_.emplace_back(operand); }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::vector<std::string> operands_;
};

// Reads GNU-style arguments: "--name VALUE", "--name=VALUE", "-x VALUE", "-xVALUE",
// grouped flags ("-hV"), options anywhere among the operands, "--" ending the options and
// "-" as an operand. `specs` is the subcommand's own table; the common options are added.
// Throws UsageError for an unknown, repeated or incomplete option.
ParsedArguments parseArguments(std::span<const std::string_view> args,
                               std::span<const OptionSpec> specs);

}  // namespace qvtext
