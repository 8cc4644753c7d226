#pragma once
// What stops a command, and how it is told: a usage error ends with status 2; input that
// cannot be read, is not valid or cannot be converted ends with status 1.

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "Tools/qvtext/Encoding.h"

namespace qvtext {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name that messages give to standard input.
inline constexpr std::string_view kStandardInputName = "(standard input)";

InputError invalidInput(std::string_view file, Encoding encoding, std::uint64_t offset);
// `index`: the character's number, where it is known.
InputError unrepresentable(std::string_view file, char32_t character, std::uint64_t offset,
                           std::optional<std::uint64_t> index, Encoding encoding);
InputError fileError(std::string_view file, std::string_view reason);

// Writes "qvtext: <message>" as one line.
void report(std::ostream& err, std::string_view message);

}  // namespace qvtext
