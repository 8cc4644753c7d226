#pragma once
// One comma-separated field of each line of Shift-JIS text, through the framework's
// GetNthColumnInString: quotes resolved, fields numbered from 0. Each field is followed by
// its line's own line end (LF, CR LF or CR); a line without the field gives an empty one.

#include <string>
#include <string_view>

#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

class ColumnFilter : public TextFilter {
public:
    explicit ColumnFilter(int index) : index_(index) {}

    // A quoted field does not continue past its line, so lines are read whole.
    LongLines longLines() const override { return LongLines::Keep; }
    void filter(std::string_view text, std::string& out) override;

private:
    int index_;
    std::string line_;
};

}  // namespace qvtext
