#include "Tools/qvtext/EolFilter.h"

#include "QV_Lib/Utils/QV_Utils.h"

namespace qvtext {

std::string_view bytesOf(LineEnd lineEnd) {
    switch (lineEnd) {
        case LineEnd::CRLF:
            return "\r\n";
        case LineEnd::LF:
            return "\n";
        case LineEnd::CR:
            return "\r";
    }
    return "\n";
}

void EolFilter::filter(std::string_view text, std::string& out) {
    text_.assign(text);
    // The view points at a literal, so the bytes are NUL-terminated.
    ReplaceEOL(text_, bytesOf(lineEnd_).data());
    out += text_;
}

}  // namespace qvtext
