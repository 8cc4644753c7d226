#include "Tools/qvtext/FilterCommand.h"

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Inputs.h"
#include "Tools/qvtext/Output.h"

namespace qvtext {

namespace {

std::string joined(std::span<const std::string_view> names, std::string_view separator) {
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) text += separator;
        text += name;
    }
    return text;
}

bool isOneOf(std::string_view value, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        if (name == value) return true;
    }
    return false;
}

}  // namespace

Encoding encodingValue(std::string_view name, std::string_view option) {
    const auto encoding = encodingNamed(name);
    if (!encoding) {
        throw UsageError("unknown encoding '" + std::string(name) + "' for --" +
                         std::string(option) + " (known: " + encodingNames() + ")");
    }
    return *encoding;
}

TargetAndEncoding targetAndEncoding(const ParsedArguments& arguments,
                                    std::span<const std::string_view> targets,
                                    std::string_view option, Target target) {
    const std::string flag = "--" + std::string(option);
    TargetAndEncoding chosen;
    for (const std::string& value : arguments.values(option)) {
        if (isOneOf(value, targets)) {
            if (!chosen.target.empty()) {
                throw UsageError(flag + " names " + joined(targets, "|") + " more than once");
            }
            chosen.target = value;
        } else if (const auto encoding = encodingNamed(value)) {
            if (chosen.encoding) throw UsageError(flag + " names more than one encoding");
            chosen.encoding = *encoding;
        } else {
            throw UsageError("unknown value '" + value + "' for " + flag + " (known: " +
                             joined(targets, ", ") + ", or an encoding: " + encodingNames() + ")");
        }
    }
    if (chosen.target.empty() && target == Target::Required) {
        throw UsageError(flag + " " + joined(targets, "|") + " is required");
    }
    return chosen;
}

FilterSettings filterSettings(const ParsedArguments& arguments, std::optional<Encoding> to) {
    FilterSettings settings;
    if (const auto from = arguments.value("from")) settings.from = encodingValue(*from, "from");
    settings.to = to.value_or(settings.from);
    return settings;
}

int runFilter(const ParsedArguments& arguments, const std::vector<std::string>& inputs,
              Console& console, const FilterSettings& settings, std::string_view command,
              TextFilter& filter) {
    Output output(arguments.value("output"), console.out);
    FilterPipeline pipeline(settings, command, filter, output);
    const AllInputs all = forEachInput(
        inputs, console, [&](std::istream& in, std::string_view name) { pipeline.run(in, name); });
    pipeline.finish();
    return finishOutput(output, all);
}

}  // namespace qvtext
