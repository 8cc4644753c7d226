#include "Tools/qvtext/Errors.h"

#include <cstdio>
#include <string>

namespace qvtext {

InputError invalidInput(std::string_view file, Encoding encoding, std::uint64_t offset) {
    return InputError(std::string(file) + ": invalid " + std::string(nameOf(encoding)) +
                      " input at byte " + std::to_string(offset));
}

InputError unrepresentable(std::string_view file, char32_t character, std::uint64_t offset,
                           std::optional<std::uint64_t> index, Encoding encoding) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    const std::string number = index ? " (character " + std::to_string(*index) + ")" : "";
    return InputError(std::string(file) + ": character " + code + " at byte " +
                      std::to_string(offset) + number + " cannot be represented in " +
                      std::string(nameOf(encoding)));
}

InputError fileError(std::string_view file, std::string_view reason) {
    return InputError(std::string(file) + ": " + std::string(reason));
}

void report(std::ostream& err, std::string_view message) {
    err << "qvtext: " << message << '\n';
    err.flush();
}

}  // namespace qvtext
