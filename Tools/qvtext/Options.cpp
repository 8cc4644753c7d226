#include "Tools/qvtext/Options.h"

#include <array>
#include <utility>

#include "Tools/qvtext/Errors.h"

namespace qvtext {

namespace {

constexpr std::array<OptionSpec, 3> kCommonOptions{{
    {.longName = "output",
     .shortName = 'o',
     .valueName = "FILE",
     .help = "write to FILE (a file is replaced only on success)"},
    {.longName = "help", .shortName = 'h', .help = "show this help and exit"},
    {.longName = "version", .help = "show the version and exit"},
}};

class Parser {
public:
    Parser(std::span<const std::string_view> args, std::span<const OptionSpec> specs)
        : args_(args), specs_(specs) {}

    ParsedArguments parse() && {
        bool optionsEnded = false;
        for (next_ = 0; next_ < args_.size();) {
            const std::string_view arg = args_[next_++];
            if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
                parsed_.addOperand(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg.starts_with("--")) {
                readLong(arg.substr(2));
            } else {
                readShorts(arg.substr(1));
            }
        }
        return std::move(parsed_);
    }

private:
    const OptionSpec* find(std::string_view longName, char shortName) const {
        for (const auto* table : {&specs_, &common_}) {
            for (const OptionSpec& spec : *table) {
                if (shortName ? spec.shortName == shortName : spec.longName == longName) {
                    return &spec;
                }
            }
        }
        return nullptr;
    }

    void readLong(std::string_view body) {
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const OptionSpec* spec = find(name, 0);
        if (!spec) throw UsageError("unknown option '--" + std::string(name) + "'");
        if (equals != std::string_view::npos) {
            if (spec->valueName.empty()) {
                throw UsageError("option '--" + std::string(name) + "' takes no value");
            }
            store(*spec, body.substr(equals + 1));
        } else {
            store(*spec, spec->valueName.empty() ? std::string_view() : nextValue(*spec));
        }
    }

    void readShorts(std::string_view letters) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const OptionSpec* spec = find({}, letters[i]);
            if (!spec) throw UsageError("unknown option '-" + std::string(1, letters[i]) + "'");
            if (spec->valueName.empty()) {
                store(*spec, {});
                continue;
            }
            const std::string_view attached = letters.substr(i + 1);
            store(*spec, attached.empty() ? nextValue(*spec) : attached);
            return;
        }
    }

    std::string_view nextValue(const OptionSpec& spec) {
        if (next_ == args_.size()) {
            throw UsageError("option '--" + std::string(spec.longName) + "' needs " +
                             std::string(spec.valueName));
        }
        return args_[next_++];
    }

    void store(const OptionSpec& spec, std::string_view value) {
        if (spec.repeatable) return parsed_.append(spec.longName, value);
        // A second value would silently override the first: ask which one was meant.
        if (!parsed_.add(spec.longName, value)) {
            throw UsageError("option '--" + std::string(spec.longName) + "' given more than once");
        }
    }

    std::span<const std::string_view> args_;
    std::span<const OptionSpec> specs_;
    std::span<const OptionSpec> common_ = kCommonOptions;
    ParsedArguments parsed_;
    std::size_t next_ = 0;
};

}  // namespace

std::span<const OptionSpec> commonOptions() { return kCommonOptions; }

std::optional<std::string_view> ParsedArguments::value(std::string_view longName) const {
    const auto found = values_.find(longName);
    if (found == values_.end()) return std::nullopt;
    return found->second.front();
}

std::span<const std::string> ParsedArguments::values(std::string_view longName) const {
    const auto found = values_.find(longName);
    if (found == values_.end()) return {};
    return found->second;
}

ParsedArguments parseArguments(std::span<const std::string_view> args,
                               std::span<const OptionSpec> specs) {
    return Parser(args, specs).parse();
}

}  // namespace qvtext
