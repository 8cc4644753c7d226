// Numbers read from the start of a string, as the C library reads them in the C locale.
#include <unicode/uchar.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/String.h"

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Scans a number's characters after any leading white space: a sign, then what `body`
// accepts. The result is ASCII, empty when no digit came.
class NumberScanner {
public:
    explicit NumberScanner(std::u16string_view text) : text_(text) {
        while (at_ < text_.size() && u_isUWhiteSpace(text_[at_])) ++at_;
        if (peek() == u'+' || peek() == u'-') take();
    }

    bool digits() {
        bool any = false;
        while (isDigit(peek())) {
            take();
            any = true;
        }
        return any;
    }
    bool accept(char16_t c) {
        if (peek() != c) return false;
        take();
        return true;
    }
    std::size_t mark() const { return scanned_.size(); }
    void backTo(std::size_t mark) {
        at_ -= scanned_.size() - mark;
        scanned_.resize(mark);
    }
    const std::string& scanned() const { return scanned_; }

private:
    char16_t peek() const { return at_ < text_.size() ? text_[at_] : 0; }
    void take() { scanned_ += static_cast<char>(text_[at_++]); }

    std::u16string_view text_;
    std::size_t at_ = 0;
    std::string scanned_;
};

}  // namespace

SInt32 CFStringGetIntValue(CFStringRef str) {
    NumberScanner scanner(qvplat::String::view(str));
    if (!scanner.digits()) return 0;
    const long long value = std::strtoll(scanner.scanned().c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<SInt32>(value);
}

double CFStringGetDoubleValue(CFStringRef str) {
    NumberScanner scanner(qvplat::String::view(str));
    bool any = scanner.digits();
    if (scanner.accept(u'.')) any = scanner.digits() || any;
    if (!any) return 0;
    const std::size_t beforeExponent = scanner.mark();
    if (scanner.accept(u'e') || scanner.accept(u'E')) {
        if (!scanner.accept(u'+')) scanner.accept(u'-');
        if (!scanner.digits()) scanner.backTo(beforeExponent);
    }
    // The application may have set another numeric locale; the text's point is a period.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(scanner.scanned().c_str(), nullptr, cLocale);
}
