#pragma once
// Joins ISO-2022-JP text encoded in separate pieces into one stream. Each piece starts in
// ASCII and returns to it at its end; joined naively, a piece ending in kanji and the next
// one starting in kanji would leave a needless "return to ASCII, then back" between them.
// The joiner writes an escape sequence only when text follows that needs it, so the
// result is the same however the text was cut.

#include <string>
#include <string_view>

namespace qvtext {

class JisJoiner {
public:
    // Appends one piece, as an encoder made it, to `out`.
    void append(std::string_view piece, std::string& out);
    // Returns the stream to ASCII at its end.
    void finish(std::string& out);

private:
    std::string written_;  // the designation in force in what was written
};

}  // namespace qvtext
