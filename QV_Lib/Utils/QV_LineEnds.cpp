#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Utils/QV_Utils.h"

// CR LF, a lone CR and a lone LF all become `eol`. Two-byte characters are copied whole, so
// a second byte that reads as a line end stays what it is; a first byte with nothing after it
// is dropped.
void ReplaceEOL(std::string& s, const char* eol) {
    std::string_view lineEnd = eol ? eol : "";
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (qvlib::isFirstByte(s, i)) {
            if (i + 1 < s.size()) result.append(s, i, 2);
            i += 2;
        } else if (s[i] == '\r') {
            result += lineEnd;
            i += i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        } else if (s[i] == '\n') {
            result += lineEnd;
            i += 1;
        } else {
            result += s[i];
            i += 1;
        }
    }
    s = std::move(result);
}
