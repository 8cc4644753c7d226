#include "Tools/qvtext/ColumnFilter.h"

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvtext {

void ColumnFilter::filter(std::string_view text, std::string& out) {
    for (std::size_t at = 0; at < text.size();) {
        // Most characters only print or do not: a run of them goes at once.
        const std::size_t end = plainEnd(text, at);
        if (end > at) {
            if (current_ == field_) out.append(text.substr(at, end - at));
            if (!inQuotes_) atFieldStart_ = false;
            at = end;
            continue;
        }
        // Pieces hold whole characters; a delimiter may be a byte that ends a two-byte one.
        const bool twoBytes =
            shiftjis::isLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < text.size();
        const std::size_t length = twoBytes ? 2 : 1;
        take(text.substr(at, length), out);
        at += length;
    }
}

std::size_t ColumnFilter::plainEnd(std::string_view text, std::size_t at) const {
    if (afterQuote_) return at;
    const auto special = [this](char c) {
        return c == '"' || (!inQuotes_ && (c == delimiter_ || c == '\r' || c == '\n'));
    };
    // Quotes, line ends and a delimiter below 0x40 are never the second byte of a two-byte
    // character, so the bytes can be searched as they come; another delimiter cannot.
    if (static_cast<std::uint8_t>(delimiter_) < 0x40 || inQuotes_) {
        while (at < text.size() && !special(text[at])) ++at;
        return at;
    }
    while (at < text.size()) {
        if (shiftjis::isLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < text.size()) {
            at += 2;
        } else if (special(text[at])) {
            break;
        } else {
            ++at;
        }
    }
    return at;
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
