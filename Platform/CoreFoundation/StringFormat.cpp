// Strings made from a format and its arguments: printf's conversions, "%@" for any
// platform object, "%C" and "%S" for UTF-16, and positional arguments ("%2$@").
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "Platform/CoreFoundation/FormatArguments.h"
#include "Platform/CoreFoundation/FormatDirective.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/TextEncoding.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {
namespace {

constexpr std::u16string_view kNull = u"(null)";

std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Narrow text in the system encoding; a bad byte shows as U+FFFD rather than losing the
// whole format.
std::u16string systemText(const char* bytes, std::size_t count) {
    auto text =
        decodeText({reinterpret_cast<const UInt8*>(bytes), count}, CFStringGetSystemEncoding(),
                   Representation::Internal, InvalidBytes::Replace);
    return text ? std::move(*text) : std::u16string();
}

// The longest prefix of at most `limit` bytes that ends on a character boundary in Mac
// Japanese.
std::size_t wholeCharacterBytes(const char* bytes, std::size_t limit) {
    std::size_t at = 0;
    while (at < limit) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t size = shiftjis::isLeadByte(byte) ? 2 : 1;
        if (at + size > limit) break;
        at += size;
    }
    return at;
}

// At most `limit` units of `text`, not ending inside a surrogate pair.
std::u16string_view truncated(std::u16string_view text, int limit) {
    if (limit < 0 || text.size() <= static_cast<std::size_t>(limit)) return text;
    std::size_t size = static_cast<std::size_t>(limit);
    if (size > 0 && (text[size - 1] & 0xFC00) == 0xD800) --size;
    return text.substr(0, size);
}

template <class T>
std::string printNumber(const std::string& spec, T value) {
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

const char* lengthText(LengthModifier length) {
    switch (length) {
        case LengthModifier::Char:
            return "hh";
        case LengthModifier::Short:
            return "h";
        case LengthModifier::Long:
            return "l";
        case LengthModifier::LongLong:
        case LengthModifier::LongDouble:
            return "ll";
        case LengthModifier::IntMax:
            return "j";
        case LengthModifier::Size:
            return "z";
        case LengthModifier::PtrDiff:
            return "t";
        default:
            return "";
    }
}

class FormatRenderer {
public:
    FormatRenderer(std::u16string_view format, std::vector<FormatArgument> arguments)
        : format_(format), arguments_(std::move(arguments)) {}

    std::u16string render(const std::vector<FormatDirective>& directives) {
        std::size_t copied = 0;
        for (const FormatDirective& directive : directives) {
            out_.append(format_.substr(copied, directive.begin - copied));
            if (directive.conversion) {
                convert(directive);
            } else {
                out_.append(format_.substr(directive.begin, directive.end - directive.begin));
            }
            copied = directive.end;
        }
        out_.append(format_.substr(copied));
        return std::move(out_);
    }

private:
    struct Field {
        int width = -1;
        int precision = -1;
        bool leftAligned = false;
    };

    const FormatArgument& argument(int number) const {
        return arguments_[static_cast<std::size_t>(number)];
    }

    // Width and precision with their "*" arguments read: a negative width aligns left, a
    // negative precision counts as none.
    Field field(const FormatDirective& directive) const {
        Field field{.width = directive.width,
                    .precision = directive.precision,
                    .leftAligned = directive.hasFlag('-')};
        if (directive.widthArgument) {
            long width = static_cast<int>(argument(directive.widthArgument).integer);
            if (width < 0) {
                field.leftAligned = true;
                width = -width;
            }
            field.width = static_cast<int>(std::min<long>(width, kMaxFieldSize));
        }
        if (directive.precisionArgument) {
            const auto precision = static_cast<int>(argument(directive.precisionArgument).integer);
            field.precision = precision < 0 ? -1 : std::min(precision, kMaxFieldSize);
        }
        return field;
    }

    void convert(const FormatDirective& directive) {
        const Field f = field(directive);
        const FormatArgument& value =
            directive.argument ? argument(directive.argument) : arguments_.front();
        switch (directive.conversion) {
            case '%':
                out_ += u'%';
                break;
            case 'n':
                break;  // writes nothing back: formats may come from resource files
            case 'c': {
                const char byte = static_cast<char>(value.integer);
                pad(systemText(&byte, 1), f);
                break;
            }
            case 'C':
                pad(std::u16string(1, static_cast<char16_t>(value.integer)), f);
                break;
            case 's':
                pad(cString(static_cast<const char*>(value.pointer), f.precision), f);
                break;
            case 'S':
                pad(uniString(static_cast<const UniChar*>(value.pointer), f.precision), f);
                break;
            case '@':
                pad(description(value.pointer, f.precision), f);
                break;
            case 'p':
                pad(pointerText(value.pointer), f);
                break;
            default:
                out_ += widen(number(directive, f, value));
                break;
        }
    }

    // Pads with blanks to the field's width, counted in UTF-16 units.
    void pad(std::u16string_view text, const Field& f) {
        const std::size_t width = f.width > 0 ? static_cast<std::size_t>(f.width) : 0;
        const std::size_t blanks = width > text.size() ? width - text.size() : 0;
        if (!f.leftAligned) out_.append(blanks, u' ');
        out_.append(text);
        if (f.leftAligned) out_.append(blanks, u' ');
    }

    static std::u16string cString(const char* bytes, int precision) {
        if (!bytes) return std::u16string(kNull);
        // With a precision the bytes need not end in a NUL: read no further than it.
        const std::size_t length =
            precision < 0
                ? std::strlen(bytes)
                : wholeCharacterBytes(bytes, strnlen(bytes, static_cast<std::size_t>(precision)));
        return systemText(bytes, length);
    }

    static std::u16string uniString(const UniChar* units, int precision) {
        if (!units) return std::u16string(kNull);
        // As with C strings, a precision bounds what is read.
        std::size_t length = 0;
        const auto limit = precision < 0 ? SIZE_MAX : static_cast<std::size_t>(precision);
        while (length < limit && units[length]) ++length;
        if (length == limit && length > 0 && (units[length - 1] & 0xFC00) == 0xD800) --length;
        return std::u16string(reinterpret_cast<const char16_t*>(units), length);
    }

    static std::u16string description(const void* object, int precision) {
        if (!object) return std::u16string(kNull);
        Owned<CFStringRef> text(CFCopyDescription(object));
        return std::u16string(truncated(String::view(text.get()), precision));
    }

    static std::u16string pointerText(const void* pointer) {
        return widen(printNumber(
            "0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(pointer))));
    }

    static std::string number(const FormatDirective& directive, const Field& f,
                              const FormatArgument& value) {
        std::string spec = "%";
        spec += directive.flags;
        if (f.leftAligned && !directive.hasFlag('-')) spec += '-';
        if (f.width >= 0) spec += std::to_string(f.width);
        if (f.precision >= 0) {
            spec += '.';
            spec += std::to_string(f.precision);
        }
        switch (directive.conversion) {
            case 'd':
            case 'i':
                return signedNumber(spec + lengthText(directive.length) + 'd', directive.length,
                                    value.integer);
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                return unsignedNumber(spec + lengthText(directive.length) + directive.conversion,
                                      directive.length, value.integer);
            case 'D':
                return signedNumber(spec + "ld", LengthModifier::Long, value.integer);
            case 'O':
                return unsignedNumber(spec + "lo", LengthModifier::Long, value.integer);
            case 'U':
                return unsignedNumber(spec + "lu", LengthModifier::Long, value.integer);
            default:
                if (directive.length == LengthModifier::LongDouble) {
                    return printNumber(spec + 'L' + directive.conversion, value.real);
                }
                return printNumber(spec + directive.conversion, static_cast<double>(value.real));
        }
    }

    static std::string signedNumber(const std::string& spec, LengthModifier length,
                                    std::uint64_t bits) {
        switch (length) {
            case LengthModifier::Long:
                return printNumber(spec, static_cast<long>(bits));
            case LengthModifier::LongLong:
            case LengthModifier::LongDouble:
                return printNumber(spec, static_cast<long long>(bits));
            case LengthModifier::IntMax:
                return printNumber(spec, static_cast<std::intmax_t>(bits));
            case LengthModifier::Size:
                return printNumber(spec, static_cast<std::make_signed_t<std::size_t>>(bits));
            case LengthModifier::PtrDiff:
                return printNumber(spec, static_cast<std::ptrdiff_t>(bits));
            default:
                return printNumber(spec, static_cast<int>(bits));
        }
    }

    static std::string unsignedNumber(const std::string& spec, LengthModifier length,
                                      std::uint64_t bits) {
        switch (length) {
            case LengthModifier::Long:
                return printNumber(spec, static_cast<unsigned long>(bits));
            case LengthModifier::LongLong:
            case LengthModifier::LongDouble:
                return printNumber(spec, static_cast<unsigned long long>(bits));
            case LengthModifier::IntMax:
                return printNumber(spec, static_cast<std::uintmax_t>(bits));
            case LengthModifier::Size:
            case LengthModifier::PtrDiff:
                return printNumber(spec, static_cast<std::size_t>(bits));
            default:
                return printNumber(spec, static_cast<unsigned>(bits));
        }
    }

    std::u16string_view format_;
    std::vector<FormatArgument> arguments_;
    std::u16string out_;
};

std::u16string formatText(std::u16string_view format, va_list arguments) {
    const std::vector<FormatDirective> directives = parseFormat(format);
    FormatRenderer renderer(format, readArguments(directives, arguments));
    return renderer.render(directives);
}

}  // namespace
}  // namespace qvplat

using qvplat::String;

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef, CFDictionaryRef,
                                                 CFStringRef format, va_list arguments) {
    if (!qvplat::stringCast(format)) return nullptr;
    return String::create(qvplat::formatText(String::view(format), arguments));
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                     CFStringRef format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CFStringRef result =
        CFStringCreateWithFormatAndArguments(alloc, formatOptions, format, arguments);
    va_end(arguments);
    return result;
}

void CFStringAppendFormatAndArguments(CFMutableStringRef str, CFDictionaryRef, CFStringRef format,
                                      va_list arguments) {
    String* string = qvplat::mutableStringCast(str);
    if (!string || !qvplat::stringCast(format)) return;
    const std::u16string text = qvplat::formatText(String::view(format), arguments);
    string->replace(string->text().size(), 0, text);
}

void CFStringAppendFormat(CFMutableStringRef str, CFDictionaryRef formatOptions, CFStringRef format,
                          ...) {
    va_list arguments;
    va_start(arguments, format);
    CFStringAppendFormatAndArguments(str, formatOptions, format, arguments);
    va_end(arguments);
}
