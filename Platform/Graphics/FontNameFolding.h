#pragma once
// Font names compare without regard to the case of their ASCII letters, as fontconfig's do;
// other characters (a Japanese family name) stay as they are. Private to Platform/.

#include <string>
#include <string_view>

namespace qvplat {

inline std::string foldedFontName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace qvplat
