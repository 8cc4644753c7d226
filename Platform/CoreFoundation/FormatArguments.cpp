#include "Platform/CoreFoundation/FormatArguments.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace qvplat {
namespace {

std::vector<std::optional<ArgumentType>> argumentTypes(
    const std::vector<FormatDirective>& directives) {
    std::vector<std::optional<ArgumentType>> types(1);
    auto note = [&types](int number, ArgumentType type) {
        if (number <= 0) return;
        if (types.size() <= static_cast<std::size_t>(number)) types.resize(number + 1);
        if (!types[number]) types[number] = type;
    };
    for (const FormatDirective& directive : directives) {
        note(directive.widthArgument, ArgumentType::Int);
        note(directive.precisionArgument, ArgumentType::Int);
        note(directive.argument, argumentType(directive));
    }
    return types;
}

// Holds a copy of the arguments so that every read advances the same list, whatever form
// va_list takes on this machine.
struct ArgumentStream {
    va_list list;
};

FormatArgument readArgument(ArgumentType type, ArgumentStream& stream) {
    FormatArgument argument;
    auto integer = [&argument](auto value) {
        argument.integer = static_cast<std::uint64_t>(value);
    };
    switch (type) {
        case ArgumentType::Int:
            integer(va_arg(stream.list, int));
            break;
        case ArgumentType::Long:
            integer(va_arg(stream.list, long));
            break;
        case ArgumentType::LongLong:
            integer(va_arg(stream.list, long long));
            break;
        case ArgumentType::IntMax:
            integer(va_arg(stream.list, std::intmax_t));
            break;
        case ArgumentType::Size:
            integer(va_arg(stream.list, std::size_t));
            break;
        case ArgumentType::PtrDiff:
            integer(va_arg(stream.list, std::ptrdiff_t));
            break;
        case ArgumentType::Double:
            argument.real = va_arg(stream.list, double);
            break;
        case ArgumentType::LongDouble:
            argument.real = va_arg(stream.list, long double);
            break;
        case ArgumentType::Pointer:
            argument.pointer = va_arg(stream.list, const void*);
            break;
    }
    return argument;
}

}  // namespace

std::vector<FormatArgument> readArguments(const std::vector<FormatDirective>& directives,
                                          va_list arguments) {
    const std::vector<std::optional<ArgumentType>> types = argumentTypes(directives);
    std::vector<FormatArgument> values(types.size());
    ArgumentStream stream;
    va_copy(stream.list, arguments);
    for (std::size_t number = 1; number < types.size(); ++number) {
        values[number] = readArgument(types[number].value_or(ArgumentType::Int), stream);
    }
    va_end(stream.list);
    return values;
}

}  // namespace qvplat
