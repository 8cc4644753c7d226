#pragma once
// Characters that Shift-JIS lacks (é, emoji), carried through the commands that work on
// Shift-JIS text, so that input in another encoding keeps them. Each becomes three
// double-byte codes of the rows 0x85 and 0x86, which code page 932 leaves unassigned: valid
// Shift-JIS input never holds them, and every filter passes a double-byte character it
// does not know as it is. The writer of the filtered text turns them back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvtext::foreign {

inline constexpr std::size_t kLength = 6;

// Whether a text may carry such characters: one made from Shift-JIS input never does.
enum class Carried { Never, Possible };

void append(char32_t character, std::string& out);
// Whether the byte begins a carried character, or continues one.
inline bool isStart(std::uint8_t byte) { return byte == 0x85; }
inline bool isContinuation(std::uint8_t byte) { return byte == 0x86; }
// The character carried by the kLength bytes at the start of `bytes`.
char32_t read(std::string_view bytes);
// Where the first carried character in Shift-JIS text starts, or npos.
std::size_t find(std::string_view text);

}  // namespace qvtext::foreign
