// Comma-separated fields. Neither the comma nor the double quote is ever the second byte of a
// two-byte character, so the bytes are scanned as they come.

#include <limits>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

constexpr unsigned long kNoMoreFields = std::numeric_limits<unsigned long>::max();

// After the field: past its comma, or the end of the line.
std::size_t afterComma(const std::string& line, std::size_t from) {
    std::size_t comma = line.find(',', from);
    return comma == std::string::npos ? line.size() : comma + 1;
}

// Two quotes in a row stand for one; a single one closes the field. `at` starts after the
// opening quote and ends after the closing one.
std::string quotedField(const std::string& line, std::size_t& at) {
    std::string field;
    while (at < line.size()) {
        std::size_t quote = line.find('"', at);
        if (quote == std::string::npos) quote = line.size();
        field.append(line, at, quote - at);
        at = quote + 1;
        if (at >= line.size() || line[at] != '"') break;
        field += '"';
        at += 1;
    }
    at = std::min(at, line.size());
    return field;
}

}  // namespace

std::string GetColumnInString(const std::string& line, unsigned long& pos) {
    if (pos >= line.size()) {
        pos = kNoMoreFields;
        return {};
    }
    std::size_t at = pos;
    std::string field;
    if (line[at] == '"') {
        at += 1;
        field = quotedField(line, at);
    } else {
        std::size_t end = line.find(',', at);
        field = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    at = afterComma(line, at);
    pos = at == line.size() ? kNoMoreFields : at;
    return field;
}

std::string GetNthColumnInString(const std::string& line, int n) {
    if (n < 0) return {};
    unsigned long pos = 0;
    std::string field;
    for (int index = 0; index <= n; ++index) {
        if (pos == kNoMoreFields) return {};
        field = GetColumnInString(line, pos);
    }
    return field;
}
