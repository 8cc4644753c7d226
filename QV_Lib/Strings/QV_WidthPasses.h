#pragma once
// The two transliteration passes of a width conversion. Private to QV_Lib/.

#include <string>
#include <string_view>

namespace qvlib {

enum class Width { Half, Full };

// Roman letters, digits and signs, then kana, converted to `target` width by the platform's
// transliteration over relocatable blocks. When a pass fails the text comes back as it was.
std::string transliteratedWidth(std::string_view text, Width target);

inline bool isSoundMark(unsigned char byte) { return byte == 0xDE || byte == 0xDF; }

}  // namespace qvlib
