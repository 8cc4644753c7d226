#include "Platform/CoreFoundation/StringsTable.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

enum class ByteOrder { BigEndian, LittleEndian };

std::u16string decodeUTF16(std::span<const unsigned char> bytes, ByteOrder order) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned high = bytes[2 * i + (order == ByteOrder::BigEndian ? 0 : 1)];
        const unsigned low = bytes[2 * i + (order == ByteOrder::BigEndian ? 1 : 0)];
        text[i] = static_cast<char16_t>(high << 8 | low);
    }
    return text;
}

// A UTF-16 file without a mark is recognised by the zero high byte of an ASCII first
// character, which UTF-8 text never has.
std::optional<ByteOrder> utf16Order(std::span<const unsigned char> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) return ByteOrder::BigEndian;
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return ByteOrder::LittleEndian;
    if (bytes[0] == 0 && bytes[1] != 0) return ByteOrder::BigEndian;
    if (bytes[0] != 0 && bytes[1] == 0) return ByteOrder::LittleEndian;
    return std::nullopt;
}

std::optional<std::u16string> decodeText(std::span<const unsigned char> bytes) {
    if (std::optional<ByteOrder> order = utf16Order(bytes)) {
        if (bytes.size() % 2 != 0) return std::nullopt;
        std::u16string text = decodeUTF16(bytes, *order);
        if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
        return text;
    }
    constexpr unsigned char kUTF8Mark[] = {0xEF, 0xBB, 0xBF};
    if (bytes.size() >= 3 && std::equal(kUTF8Mark, kUTF8Mark + 3, bytes.begin())) {
        bytes = bytes.subspan(3);
    }
    Owned<CFStringRef> text(String::fromUTF8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    if (!text) return std::nullopt;
    return std::u16string(String::view(text.get()));
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C ||
           c == 0x2028 || c == 0x2029;
}

bool isBareCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'/' || c == u':' || c == u'.' || c == u'-';
}

int digitValue(char16_t c, int base) {
    int value = base;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    return value < base ? value : -1;
}

class StringsTableParser {
public:
    explicit StringsTableParser(std::u16string_view text) : text_(text) {}

    CFDictionaryRef parse(std::string* error);

private:
    bool entry(CFMutableDictionaryRef table);
    bool skipSpaceAndComments();
    std::optional<std::u16string> token();
    std::optional<std::u16string> quoted();
    void escape(std::u16string& out);
    char16_t digits(int base, std::size_t maxCount);
    bool atEnd() const { return at_ >= text_.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : text_[at_]; }
    bool fail(std::string message);

    std::u16string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

CFDictionaryRef StringsTableParser::parse(std::string* error) {
    Owned<CFMutableDictionaryRef> table(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    bool ok = skipSpaceAndComments();
    const bool braced = ok && peek() == u'{';
    if (braced) ++at_;
    while (ok) {
        ok = skipSpaceAndComments();
        if (!ok || atEnd() || (braced && peek() == u'}')) break;
        ok = entry(table.get());
    }
    if (ok && braced && peek() != u'}') ok = fail("missing '}'");
    if (ok && braced) {
        ++at_;
        ok = skipSpaceAndComments();
    }
    if (ok && !atEnd()) ok = fail("unexpected text after the table");
    if (!ok) {
        if (error) *error = error_;
        return nullptr;
    }
    return CFDictionaryCreateCopy(nullptr, table.get());
}

bool StringsTableParser::entry(CFMutableDictionaryRef table) {
    std::optional<std::u16string> key = token();
    if (!key) return false;
    if (!skipSpaceAndComments()) return false;
    std::optional<std::u16string> value = key;
    if (peek() == u'=') {
        ++at_;
        if (!skipSpaceAndComments()) return false;
        value = token();
        if (!value || !skipSpaceAndComments()) return false;
    }
    if (peek() != u';') return fail("missing ';' after an entry");
    ++at_;
    // A repeated key keeps its last value.
    Owned<CFStringRef> keyString(String::create(std::move(*key)));
    Owned<CFStringRef> valueString(String::create(std::move(*value)));
    CFDictionarySetValue(table, keyString.get(), valueString.get());
    return true;
}

bool StringsTableParser::skipSpaceAndComments() {
    while (!atEnd()) {
        if (isSpace(peek())) {
            ++at_;
        } else if (text_.substr(at_, 2) == u"//") {
            std::size_t end = text_.find(u'\n', at_);
            at_ = end == std::u16string_view::npos ? text_.size() : end + 1;
        } else if (text_.substr(at_, 2) == u"/*") {
            std::size_t end = text_.find(u"*/", at_ + 2);
            if (end == std::u16string_view::npos) return fail("unterminated comment");
            at_ = end + 2;
        } else {
            break;
        }
    }
    return true;
}

std::optional<std::u16string> StringsTableParser::token() {
    if (peek() == u'"' || peek() == u'\'') return quoted();
    const std::size_t start = at_;
    while (!atEnd() && isBareCharacter(peek())) ++at_;
    if (at_ == start) {
        fail(atEnd() ? "a string is missing at the end" : "unexpected character");
        return std::nullopt;
    }
    return std::u16string(text_.substr(start, at_ - start));
}

std::optional<std::u16string> StringsTableParser::quoted() {
    const char16_t quote = text_[at_++];
    std::u16string out;
    while (!atEnd() && peek() != quote) {
        if (peek() == u'\\') {
            ++at_;
            if (atEnd()) break;
            escape(out);
        } else {
            out += text_[at_++];
        }
    }
    if (atEnd()) {
        fail("unterminated string");
        return std::nullopt;
    }
    ++at_;
    return out;
}

void StringsTableParser::escape(std::u16string& out) {
    const char16_t c = text_[at_];
    if (digitValue(c, 8) >= 0) {
        out += digits(8, 3);
        return;
    }
    ++at_;
    if ((c == u'U' || c == u'u') && !atEnd() && digitValue(peek(), 16) >= 0) {
        out += digits(16, 4);
        return;
    }
    constexpr std::u16string_view kLetters = u"abfnrtv";
    constexpr std::u16string_view kControls = u"\a\b\f\n\r\t\v";
    std::size_t known = kLetters.find(c);
    out += known == std::u16string_view::npos ? c : kControls[known];
}

char16_t StringsTableParser::digits(int base, std::size_t maxCount) {
    unsigned value = 0;
    for (std::size_t count = 0; count < maxCount && !atEnd(); ++count, ++at_) {
        const int digit = digitValue(peek(), base);
        if (digit < 0) break;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    // Three octal digits reach 0777: the character is the low byte's, as in Latin-1.
    return static_cast<char16_t>(base == 8 ? value & 0xFF : value);
}

bool StringsTableParser::fail(std::string message) {
    if (error_.empty()) {
        const auto line =
            std::count(text_.begin(), text_.begin() + std::min(at_, text_.size()), u'\n') + 1;
        error_ = message + " on line " + std::to_string(line);
    }
    return false;
}

bool looksLikeXML(std::u16string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) ++first;
    return first < text.size() && text[first] == u'<';
}

CFDictionaryRef readXMLTable(std::span<const unsigned char> bytes, std::string* error) {
    // The original bytes go to the XML reader, which finds their encoding itself.
    Owned<CFPropertyListRef> list(
        readPropertyList(bytes, PropertyListMutability::Immutable, error));
    if (!list) return nullptr;
    if (CFGetTypeID(list.get()) != CFDictionaryGetTypeID()) {
        if (error) *error = "the property list is not a dictionary";
        return nullptr;
    }
    return static_cast<CFDictionaryRef>(list.release());
}

}  // namespace

CFDictionaryRef readStringsTable(std::span<const unsigned char> bytes, std::string* error) {
    std::optional<std::u16string> text = decodeText(bytes);
    if (!text) {
        if (error) *error = "the file is neither UTF-8 nor UTF-16";
        return nullptr;
    }
    if (looksLikeXML(*text)) return readXMLTable(bytes, error);
    return StringsTableParser(*text).parse(error);
}

}  // namespace qvplat
