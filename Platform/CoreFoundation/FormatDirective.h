#pragma once
// One conversion of a string format ("%-8.3ld", "%2$@", "%%"), as parsed. Private to
// Platform/.

#include <string>
#include <string_view>
#include <vector>

namespace qvplat {

enum class LengthModifier { None, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff };

// How an argument is read from the variable arguments.
enum class ArgumentType { Int, Long, LongLong, IntMax, Size, PtrDiff, Double, LongDouble, Pointer };

// Positional forms may name arguments 1 to this; a format naming more is not honoured.
inline constexpr int kMaxFormatArguments = 128;
// Widths and precisions beyond this are taken as this: a format from a resource file must
// not make a single conversion allocate gigabytes.
inline constexpr int kMaxFieldSize = 1 << 16;

struct FormatDirective {
    std::size_t begin = 0;  // the '%'
    std::size_t end = 0;    // one past the conversion character
    std::string flags;      // of "-+ #0'"
    int width = -1;         // -1: none
    int precision = -1;     // -1: none
    // 1-based numbers of the arguments read; 0 for none.
    int widthArgument = 0;
    int precisionArgument = 0;
    int argument = 0;
    LengthModifier length = LengthModifier::None;
    // The conversion character, or 0 for text that is no valid directive (copied as it is).
    char conversion = 0;

    bool hasFlag(char flag) const { return flags.find(flag) != std::string::npos; }
};

// The directives of `format` in order. Sequential directives take the argument after the
// last one taken; positional ones ("%2$d", "%*3$d") name theirs.
std::vector<FormatDirective> parseFormat(std::u16string_view format);

// How the argument a directive converts is passed.
ArgumentType argumentType(const FormatDirective& directive);

}  // namespace qvplat
