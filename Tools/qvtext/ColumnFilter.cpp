#include "Tools/qvtext/ColumnFilter.h"

#include "Platform/TextServices/ShiftJISBytes.h"

namespace qvtext {

void ColumnFilter::filter(std::string_view text, std::string& out) {
    // Pieces hold whole characters; a delimiter may be a byte that ends a two-byte one.
    for (std::size_t at = 0; at < text.size();) {
        const bool twoBytes =
            shiftjis::isLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < text.size();
        const std::size_t length = twoBytes ? 2 : 1;
        take(text.substr(at, length), out);
        at += length;
    }
}

void ColumnFilter::take(std::string_view character, std::string& out) {
    const char c = character.size() == 1 ? character[0] : '\0';
    const bool selected = current_ == field_;
    if (inQuotes_) {
        if (afterQuote_) {
            afterQuote_ = false;
            if (c == '"') {
                if (selected) out += '"';
                return;
            }
            inQuotes_ = false;  // that quote closed the field; this character follows it
        } else if (c == '"') {
            afterQuote_ = true;
            return;
        } else {
            if (selected) out += character;
            return;
        }
    }
    if (c == '"' && atFieldStart_) {
        inQuotes_ = true;
        atFieldStart_ = false;
        return;
    }
    atFieldStart_ = false;
    if (c == delimiter_ && character.size() == 1) {
        ++current_;
        atFieldStart_ = true;
    } else if (c == '\n' || c == '\r') {
        // The LF of a CR LF ends the empty record that the CR began: the output has the
        // line end whole.
        out += c;
        startRecord();
    } else if (selected) {
        out += character;
    }
}

void ColumnFilter::startRecord() {
    current_ = 1;
    atFieldStart_ = true;
    inQuotes_ = false;
    afterQuote_ = false;
}

void ColumnFilter::endInput() { startRecord(); }

}  // namespace qvtext
