#pragma once
// The framework's replacement of carrier pictograms over Shift-JIS text: every double-byte
// code of the carriers' area (0xF000-0xF9FF) becomes "□", whatever the carrier.

#include <string>
#include <string_view>

#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

class PictogramFilter : public TextFilter {
public:
    void filter(std::string_view text, std::string& out) override;

private:
    std::string piece_;
};

}  // namespace qvtext
