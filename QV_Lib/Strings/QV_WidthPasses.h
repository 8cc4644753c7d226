#pragma once
// The two transliteration passes of a width conversion. Private to QV_Lib/.

#include <cstddef>
#include <string>
#include <string_view>

namespace qvlib {

enum class Width { Half, Full };

// A step that changes the converted text in place, without changing its length, one piece of
// it at a time: the pieces hold whole characters.
using PieceStep = void (*)(char* bytes, std::size_t size);

// Roman letters, digits and signs, then kana, converted to `target` width by the platform's
// transliteration over relocatable blocks, then `finish` on each converted piece while it is
// still in the cache. When a pass fails the text comes back as it was.
std::string transliteratedWidth(std::string_view text, Width target, PieceStep finish = nullptr);

inline bool isSoundMark(unsigned char byte) { return byte == 0xDE || byte == 0xDF; }

}  // namespace qvlib
