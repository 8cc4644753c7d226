#pragma once
// One field of each record of CSV text in Shift-JIS, read as RFC 4180 has it: fields
// separated by a delimiter (a comma unless told otherwise); a field in double quotes may
// hold delimiters, line breaks and doubled quotes, which stand for one. Fields count from
// 1, as cut and awk count them. The field is printed with its quotes resolved, followed by
// the line end (LF, CR LF or CR) that ends its record; a record without the field gives an
// empty line. The text streams: a record may be as long as it likes.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

class ColumnFilter : public TextFilter {
public:
    // `field` from 1; `delimiter` a single-byte character that is no quote or line end.
    explicit ColumnFilter(int field, char delimiter = ',') : field_(field), delimiter_(delimiter) {}

    void filter(std::string_view text, std::string& out) override;
    // A record left open by a missing closing quote ends with its input.
    void endInput() override;

private:
    // Where the run of characters from `at` that change no state ends.
    std::size_t plainEnd(std::string_view text, std::size_t at) const;
    void take(std::string_view character, std::string& out);
    void startRecord();

    int field_;
    char delimiter_;
    int current_ = 1;  // the field being read
    bool atFieldStart_ = true;
    bool inQuotes_ = false;
    bool afterQuote_ = false;  // inside quotes, a quote that may close them or be doubled
};

}  // namespace qvtext
