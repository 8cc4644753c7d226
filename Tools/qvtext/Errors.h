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

// Where a fault stands in an input, as messages tell it.
struct Place {
    std::uint64_t offset = 0;
    std::optional<std::uint64_t> line = {};       // counting from 1, where it is known
    std::optional<std::uint64_t> character = {};  // counting from 0, where it is known
    std::string_view bytes = {};                  // the offending bytes, shown in hex
};

// Whether the command that met the fault takes --fallback, so the message may point to it.
enum class FallbackHint { Given, NotGiven };

InputError invalidInput(std::string_view file, Encoding encoding, const Place& place);
InputError unrepresentable(std::string_view file, char32_t character, const Place& place,
                           Encoding encoding, FallbackHint hint);
// A character that a map between pictograms and emoji has nothing for: `what` it is,
// `lack` what it has not ("has no Unicode emoji").
InputError unmapped(std::string_view file, std::string_view what, const Place& place,
                    std::string_view lack);
InputError fileError(std::string_view file, std::string_view reason);

// Writes "qvtext: <message>" as one line.
void report(std::ostream& err, std::string_view message);

}  // namespace qvtext
