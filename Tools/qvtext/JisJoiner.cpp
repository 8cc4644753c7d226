#include "Tools/qvtext/JisJoiner.h"

#include <cstdint>

namespace qvtext {

namespace {

constexpr std::string_view kToASCII = "\x1B(B";

// The length of the escape sequence at the start of `bytes`: ESC, intermediates, final.
std::size_t escapeLength(std::string_view bytes) {
    std::size_t length = 1;
    while (length < bytes.size() && static_cast<std::uint8_t>(bytes[length]) >= 0x20 &&
           static_cast<std::uint8_t>(bytes[length]) <= 0x2F) {
        ++length;
    }
    return length < bytes.size() ? length + 1 : length;
}

bool isASCII(std::string_view designation) {
    return designation.empty() || designation == kToASCII;
}

}  // namespace

void JisJoiner::append(std::string_view piece, std::string& out) {
    std::string_view wanted;
    for (std::size_t done = 0; done < piece.size();) {
        if (piece[done] == '\x1B') {
            const std::size_t length = escapeLength(piece.substr(done));
            wanted = piece.substr(done, length);
            done += length;
            continue;
        }
        if (isASCII(wanted) ? !isASCII(written_) : wanted != written_) {
            out += isASCII(wanted) ? kToASCII : wanted;
            written_ = wanted;
        }
        out += piece[done++];
    }
}

void JisJoiner::finish(std::string& out) {
    if (!isASCII(written_)) out += kToASCII;
    written_.clear();
}

}  // namespace qvtext
