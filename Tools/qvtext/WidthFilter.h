#pragma once
// The framework's width conversions over Shift-JIS text: to half width, to full width, or
// to full width with katakana as hiragana.

#include <string>
#include <string_view>

#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

enum class WidthForm { Half, Full, Hiragana };

class WidthFilter : public TextFilter {
public:
    explicit WidthFilter(WidthForm form) : form_(form) {}

    void filter(std::string_view text, std::string& out) override;

private:
    WidthForm form_;
    std::string converted_;
};

}  // namespace qvtext
