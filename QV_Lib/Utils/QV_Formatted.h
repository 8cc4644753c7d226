#pragma once
// printf-style formatting into a standard string of whatever length the result needs.
// Private to QV_Lib/.

#include <cstdio>
#include <string>

namespace qvlib {

// The caller's format is trusted to match the values, as printf's is.
template <class... Values>
requires(sizeof...(Values) > 0) std::string formatted(const char* format, Values... values) {
    int needed = std::snprintf(nullptr, 0, format, values...);
    if (needed <= 0) return {};
    std::string text(static_cast<std::size_t>(needed), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

}  // namespace qvlib
