// Copies between standard strings, C strings and length-prefixed strings.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

constexpr std::size_t kPascalCapacity = 255;

std::string_view textOf(const char* s) { return s ? std::string_view(s) : std::string_view(); }

std::string_view textOf(const unsigned char* p) {
    return p ? std::string_view(reinterpret_cast<const char*>(p + 1), p[0]) : std::string_view();
}

// The bytes of `available` that a destination of `size` holds beside its length byte or NUL.
std::size_t fitting(std::size_t available, int size) {
    return std::min(available, static_cast<std::size_t>(size - 1));
}

void storePascal(std::string_view bytes, unsigned char* p, int size) {
    if (!p || size < 1) return;
    std::size_t count = std::min(fitting(bytes.size(), size), kPascalCapacity);
    std::memmove(p + 1, bytes.data(), count);
    p[0] = static_cast<unsigned char>(count);
}

// The bytes a copy of at most `size` bytes keeps: all of them, or as many as end on a
// character boundary.
std::size_t keptBytes(std::string_view text, int size) {
    auto limit = static_cast<std::size_t>(size);
    return text.size() <= limit ? text.size() : qvlib::characterCut(text, 0, limit);
}

}  // namespace

void PascalToString(const unsigned char* p, std::string& s) { s = textOf(p); }

void StringToPascal(const std::string& s, unsigned char* p, int size) { storePascal(s, p, size); }

void CStringToPascal(const char* s, unsigned char* p, int size) { storePascal(textOf(s), p, size); }

void PascalToCString(const unsigned char* p, char* s, int size) {
    if (!s || size < 1) return;
    std::string_view bytes = textOf(p);
    std::size_t count = fitting(bytes.size(), size);
    std::memmove(s, bytes.data(), count);
    s[count] = '\0';
}

void PascalStrCopy(const unsigned char* from, unsigned char* to, int size) {
    storePascal(textOf(from), to, size);
}

bool CopyCString(const char* from, char* to, int size) {
    if (size < 1) return true;
    std::string_view text = textOf(from);
    std::size_t kept = keptBytes(text, size);
    if (to) {
        std::memmove(to, text.data(), kept);
        to[kept] = '\0';
    }
    return kept == text.size();
}

bool CopyString(const char* from, std::string& to, int size) {
    if (size < 1) return true;
    std::string_view text = textOf(from);
    std::size_t kept = keptBytes(text, size);
    to.assign(text.data(), kept);
    return kept == text.size();
}
