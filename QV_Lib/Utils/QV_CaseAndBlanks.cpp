// Letter case through the script, and blanks at the ends of a text.

#include <algorithm>
#include <cstdint>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

using CaseChange = void (*)(Ptr, SInt32, ScriptCode);

void changedCase(const char* s, std::string& out, CaseChange change) {
    std::string text = s ? s : "";
    const auto length = static_cast<SInt32>(std::min<std::size_t>(text.size(), INT32_MAX));
    change(text.data(), length, smCurrentScript);
    out = std::move(text);
}

}  // namespace

void ToUpper(const char* s, std::string& out) { changedCase(s, out, UppercaseText); }

void ToLower(const char* s, std::string& out) { changedCase(s, out, LowercaseText); }

// A blank is never the second byte of a two-byte character, so bytes may be trimmed as they
// come.
bool TrimString(std::string& s, bool front, bool back) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    if (back) s.erase(s.find_last_not_of(' ') + 1);
    if (front) s.erase(0, first);
    return front || back;
}
