#include "Platform/CoreFoundation/FormatDirective.h"

#include <climits>
#include <optional>

namespace qvplat {
namespace {

constexpr std::u16string_view kFlags = u"-+ #0'";
constexpr std::u16string_view kConversions = u"diouxXDOUeEfFgGaAcCsSp@n%";

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class DirectiveParser {
public:
    DirectiveParser(std::u16string_view format, std::size_t at, int& nextArgument)
        : format_(format), at_(at + 1), nextArgument_(nextArgument) {}

    FormatDirective parse(std::size_t begin) {
        const int firstSequential = nextArgument_;
        FormatDirective directive;
        directive.begin = begin;
        const bool valid = parseFields(directive);
        directive.end = at_;
        if (!valid) {
            // Copied as text: it takes no argument.
            nextArgument_ = firstSequential;
            const std::size_t end = directive.end;
            directive = FormatDirective();
            directive.begin = begin;
            directive.end = end;
        }
        return directive;
    }

private:
    bool parseFields(FormatDirective& directive) {
        std::optional<int> position = positional();
        if (position && *position == 0) return false;
        while (at_ < format_.size() && kFlags.find(format_[at_]) != std::u16string_view::npos) {
            directive.flags += static_cast<char>(format_[at_++]);
        }
        if (!field(directive.width, directive.widthArgument)) return false;
        if (peek() == u'.') {
            ++at_;
            if (!field(directive.precision, directive.precisionArgument)) return false;
            if (directive.precision < 0 && directive.precisionArgument == 0)
                directive.precision = 0;
        }
        directive.length = lengthModifier();
        const char16_t conversion = peek();
        if (conversion == 0) return false;
        ++at_;
        if (kConversions.find(conversion) == std::u16string_view::npos) return false;
        directive.conversion = static_cast<char>(conversion);
        if (conversion != u'%') directive.argument = position ? *position : nextArgument_++;
        return directive.argument <= kMaxFormatArguments;
    }

    char16_t peek() const { return at_ < format_.size() ? format_[at_] : 0; }

    // Digits, saturating.
    std::optional<int> number() {
        if (!isDigit(peek())) return std::nullopt;
        long value = 0;
        while (isDigit(peek()))
            value = std::min<long>(value * 10 + (format_[at_++] - u'0'), INT_MAX);
        return static_cast<int>(value);
    }

    // "n$" naming an argument, or nothing (leaving the digits to be read as a width).
    std::optional<int> positional() {
        const std::size_t start = at_;
        std::optional<int> value = number();
        if (value && peek() == u'$') {
            ++at_;
            return value;
        }
        at_ = start;
        return std::nullopt;
    }

    // A width or precision: digits, "*" (the next argument) or "*n$" (argument n).
    bool field(int& value, int& argument) {
        if (peek() != u'*') {
            if (std::optional<int> digits = number()) value = std::min(*digits, kMaxFieldSize);
            return true;
        }
        ++at_;
        std::optional<int> position = positional();
        if (position && (*position == 0 || *position > kMaxFormatArguments)) return false;
        argument = position ? *position : nextArgument_++;
        return argument <= kMaxFormatArguments;
    }

    LengthModifier lengthModifier() {
        auto take = [this](std::u16string_view text) {
            if (format_.substr(at_, text.size()) != text) return false;
            at_ += text.size();
            return true;
        };
        if (take(u"hh")) return LengthModifier::Char;
        if (take(u"h")) return LengthModifier::Short;
        if (take(u"ll") || take(u"q")) return LengthModifier::LongLong;
        if (take(u"l")) return LengthModifier::Long;
        if (take(u"L")) return LengthModifier::LongDouble;
        if (take(u"j")) return LengthModifier::IntMax;
        if (take(u"z")) return LengthModifier::Size;
        if (take(u"t")) return LengthModifier::PtrDiff;
        return LengthModifier::None;
    }

    std::u16string_view format_;
    std::size_t at_;
    int& nextArgument_;
};

ArgumentType integerType(LengthModifier length) {
    switch (length) {
        case LengthModifier::Long:
            return ArgumentType::Long;
        case LengthModifier::LongLong:
        case LengthModifier::LongDouble:
            return ArgumentType::LongLong;
        case LengthModifier::IntMax:
            return ArgumentType::IntMax;
        case LengthModifier::Size:
            return ArgumentType::Size;
        case LengthModifier::PtrDiff:
            return ArgumentType::PtrDiff;
        default:
            return ArgumentType::Int;  // char and short arrive promoted to int
    }
}

}  // namespace

std::vector<FormatDirective> parseFormat(std::u16string_view format) {
    std::vector<FormatDirective> directives;
    int nextArgument = 1;
    for (std::size_t at = format.find(u'%'); at != std::u16string_view::npos;
         at = format.find(u'%', at)) {
        DirectiveParser parser(format, at, nextArgument);
        directives.push_back(parser.parse(at));
        at = directives.back().end;
    }
    return directives;
}

ArgumentType argumentType(const FormatDirective& directive) {
    switch (directive.conversion) {
        case 'D':
        case 'O':
        case 'U':
            return ArgumentType::Long;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return directive.length == LengthModifier::LongDouble ? ArgumentType::LongDouble
                                                                  : ArgumentType::Double;
        case 's':
        case 'S':
        case 'p':
        case '@':
        case 'n':
            return ArgumentType::Pointer;
        case 'c':
        case 'C':
            return ArgumentType::Int;
        default:
            return integerType(directive.length);
    }
}

}  // namespace qvplat
