#pragma once
// Line ends of Shift-JIS text made all one kind by the framework's ReplaceEOL: CR LF, a lone
// CR and a lone LF alike.

#include <string>
#include <string_view>

#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

enum class LineEnd { CRLF, LF, CR };

// "\r\n", "\n" or "\r".
std::string_view bytesOf(LineEnd lineEnd);

class EolFilter : public TextFilter {
public:
    explicit EolFilter(LineEnd lineEnd) : lineEnd_(lineEnd) {}

    // Pieces never end in the CR of a CR LF (see TextFilter), so each is replaced alone.
    void filter(std::string_view text, std::string& out) override;

private:
    LineEnd lineEnd_;
    std::string text_;
};

}  // namespace qvtext
