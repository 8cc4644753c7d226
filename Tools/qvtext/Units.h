#pragma once
// UTF-16 text as the framework's string object hands it out, and what the converter asks
// of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qvtext {

using Units = std::basic_string<unsigned short>;
using UnitsView = std::basic_string_view<unsigned short>;

inline bool isHighSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(unsigned short unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether a cut before `index` keeps surrogate pairs whole.
inline bool isCodePointBoundary(UnitsView text, std::size_t index) {
    return index == 0 || index >= text.size() || !isLowSurrogate(text[index]) ||
           !isHighSurrogate(text[index - 1]);
}

// The code point at `index` and the units it takes.
char32_t codePointAt(UnitsView text, std::size_t index, std::size_t* length);
// Appends a code point, as a surrogate pair beyond the Basic Multilingual Plane.
void appendCodePoint(char32_t character, Units& out);
// The number of code points, a surrogate pair counting as one.
std::size_t countCodePoints(UnitsView text);

}  // namespace qvtext
