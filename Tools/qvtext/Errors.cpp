#include "Tools/qvtext/Errors.h"

#include <cstdio>
#include <string>

namespace qvtext {

namespace {

std::string hex(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%s%02X", shown.empty() ? "" : " ",
                      static_cast<unsigned char>(byte));
        shown += two;
    }
    return shown;
}

// "byte 6, line 2"
std::string where(const Place& place) {
    std::string text = "byte " + std::to_string(place.offset);
    if (place.line) text += ", line " + std::to_string(*place.line);
    return text;
}

bool isHalfWidthKatakana(char32_t character) { return character >= 0xFF61 && character <= 0xFF9F; }

}  // namespace

InputError invalidInput(std::string_view file, Encoding encoding, const Place& place) {
    return InputError(std::string(file) + ": invalid " + std::string(nameOf(encoding)) +
                      " input at " + where(place) + ": " + hex(place.bytes) +
                      " (is it in another encoding? 'qvtext guess' names it)");
}

InputError unrepresentable(std::string_view file, char32_t character, const Place& place,
                           Encoding encoding, FallbackHint hint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    std::string message = std::string(file) + ": character " + code;
    if (!place.bytes.empty()) message += " (" + hex(place.bytes) + ")";
    message += " at " + where(place);
    if (place.character) message += " (character " + std::to_string(*place.character) + ")";
    message += " cannot be represented in " + std::string(nameOf(encoding));
    std::string hints;
    if (hint == FallbackHint::Given) hints = "--fallback geta, box or question replaces it";
    if (isHalfWidthKatakana(character) && encoding == Encoding::ISO2022JP) {
        hints += (hints.empty() ? "" : ", or ") +
                 std::string("'qvtext width --to full' first makes half-width katakana full-width");
    }
    return InputError(message + (hints.empty() ? "" : "; " + hints));
}

InputError unmapped(std::string_view file, std::string_view what, const Place& place,
                    std::string_view lack) {
    std::string message = std::string(file) + ": " + std::string(what);
    if (!place.bytes.empty()) message += " (" + hex(place.bytes) + ")";
    message += " at " + where(place) + " " + std::string(lack);
    return InputError(message + "; --fallback box, geta, question or name replaces it");
}

InputError fileError(std::string_view file, std::string_view reason) {
    return InputError(std::string(file) + ": " + std::string(reason));
}

void report(std::ostream& err, std::string_view message) {
    err << "qvtext: " << message << '\n';
    err.flush();
}

}  // namespace qvtext
