#pragma once
// The variable arguments of a string format, read once in order of their numbers. Private to
// Platform/.

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "Platform/CoreFoundation/FormatDirective.h"

namespace qvplat {

// One argument as read: the field its type fills holds it, the others stay zero, so a
// directive that names it with another type reads zero rather than stray bits.
struct FormatArgument {
    std::uint64_t integer = 0;
    long double real = 0;
    const void* pointer = nullptr;
};

// Indexed by argument number (index 0 unused). Each argument is read as the first
// directive naming it says; one that no directive names is read as an int, which is all a
// format with a gap in its positions can do.
std::vector<FormatArgument> readArguments(const std::vector<FormatDirective>& directives,
                                          va_list arguments);

}  // namespace qvplat
