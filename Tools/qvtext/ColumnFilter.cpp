#include "Tools/qvtext/ColumnFilter.h"

#include "QV_Lib/Utils/QV_Utils.h"

namespace qvtext {

namespace {

// The length of the line end at the start of `rest`: 2 for CR LF, 1 for CR or LF, 0 at the
// end of the text.
std::size_t lineEndLength(std::string_view rest) {
    if (rest.empty()) return 0;
    return rest.starts_with("\r\n") ? 2 : 1;
}

}  // namespace

void ColumnFilter::filter(std::string_view text, std::string& out) {
    // Neither CR nor LF is ever the second byte of a two-byte character.
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        line_.assign(text.substr(0, end));
        out += GetNthColumnInString(line_, index_);
        const std::size_t ending = lineEndLength(text.substr(end));
        out += text.substr(end, ending);
        text.remove_prefix(end + ending);
    }
}

}  // namespace qvtext
