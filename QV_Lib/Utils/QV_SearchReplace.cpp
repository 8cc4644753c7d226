// Searching that ignores width and case, and placeholders replaced with a field width.

#include <algorithm>
#include <optional>

#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Strings/QV_Zenkaku.h"
#include "QV_Lib/Utils/QV_CharacterSearch.h"
#include "QV_Lib/Utils/QV_Formatted.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

// A width is a count of bytes to fill; a larger one is read as this, so that a text cannot
// ask for gigabytes of blanks.
constexpr std::size_t kWidestField = 65535;

// Where a key and the field width after it, "(8)", stand in the text.
struct Placeholder {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t width = 0;
};

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The "(" and the digits belong to the placeholder, and the ")" when it closes them.
Placeholder placeholderAt(const std::string& s, std::size_t start, std::size_t keyLength) {
    Placeholder placeholder{start, start + keyLength, 0};
    std::size_t& end = placeholder.end;
    if (end >= s.size() || s[end] != '(') return placeholder;
    for (++end; end < s.size() && isDigit(s[end]); ++end) {
        placeholder.width = std::min(placeholder.width * 10 + (s[end] - '0'), kWidestField);
    }
    if (end < s.size() && s[end] == ')') ++end;
    return placeholder;
}

// A longer value is cut between characters, and a blank makes up for half a character, so
// that the field keeps its width and no character is split; a shorter one is centred.
std::string fieldText(std::string_view value, std::size_t width) {
    if (width == 0 || value.size() == width) return std::string(value);
    if (value.size() > width) {
        std::size_t kept = qvlib::characterCut(value, 0, width);
        return std::string(value.substr(0, kept)) + std::string(width - kept, ' ');
    }
    std::size_t before = (width - value.size()) / 2;
    std::size_t after = width - value.size() - before;
    return std::string(before, ' ') + std::string(value) + std::string(after, ' ');
}

struct Replacement {
    std::size_t start;
    std::size_t length;
};

// The first placeholder at or after the character boundary `from`, replaced.
std::optional<Replacement> replaceFrom(std::string& s, const char* key, const char* value,
                                       std::size_t from) {
    std::string_view keyText = key ? key : "";
    std::size_t hit = qvlib::findCharacters(s, keyText, from);
    if (hit == std::string::npos) return std::nullopt;
    Placeholder placeholder = placeholderAt(s, hit, keyText.size());
    std::string field = fieldText(value ? value : "", placeholder.width);
    s.replace(placeholder.start, placeholder.end - placeholder.start, field);
    return Replacement{placeholder.start, field.size()};
}

std::string widened(const char* text, bool caseSensitive) {
    std::string wide;
    HankakuToZenkaku(text, wide);
    if (!caseSensitive) ToUpper(wide.c_str(), wide);
    return wide;
}

}  // namespace

bool FindSubString(const char* text, const char* key, bool caseSensitive) {
    if (!key || !*key) return false;
    return qvlib::findCharacters(widened(text, caseSensitive), widened(key, caseSensitive)) !=
           std::string::npos;
}

bool ReplaceString(std::string& s, const char* key, const char* value, int* pos, int* len) {
    std::optional<Replacement> replaced = replaceFrom(s, key, value, 0);
    if (pos) *pos = replaced ? static_cast<int>(replaced->start) : 0;
    if (len) *len = replaced ? static_cast<int>(replaced->length) : 0;
    return replaced.has_value();
}

// Searching goes on after each replacement, so a value that holds the key is not replaced
// again and again.
int ReplaceAllString(std::string& s, const char* key, const char* value) {
    int count = 0;
    std::size_t from = 0;
    while (std::optional<Replacement> replaced = replaceFrom(s, key, value, from)) {
        ++count;
        from = qvlib::characterBoundaryFrom(s, replaced->start, replaced->start + replaced->length);
    }
    return count;
}

bool ReplaceIntString(std::string& s, const char* key, int value, int* pos, int* len) {
    return ReplaceString(s, key, qvlib::formatted("%d", value).c_str(), pos, len);
}
