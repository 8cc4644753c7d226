#include "Platform/CoreFoundation/PropertyListWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/Base64.h"
#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/PropertyListDate.h"
#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";
constexpr std::size_t kBase64LineLength = 76;

// XML 1.0 has no form, not even a character reference, for most control characters, for
// U+FFFE and U+FFFF, or for a surrogate without its partner.
bool carriesInXML(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r') return false;
        if (unit == 0xFFFE || unit == 0xFFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view utf8) {
    for (char c : utf8) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            // A bare CR would come back as LF: readers normalise line ends.
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

std::string realText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    // The shortest text that reads back as the same double.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

class XMLPropertyListWriter {
public:
    explicit XMLPropertyListWriter(PropertyListTypes types) : types_(types) {}

    std::optional<std::string> write(CFPropertyListRef list, std::string* error) {
        out_ = kHeader;
        if (!value(list, 0)) {
            if (error) *error = error_;
            return std::nullopt;
        }
        out_ += kFooter;
        return std::move(out_);
    }

private:
    bool value(CFTypeRef item, int depth);
    bool string(const char* element, CFStringRef text, int depth);
    bool number(CFNumberRef number, int depth);
    bool date(CFDateRef date, int depth);
    void data(CFDataRef data, int depth);
    bool array(CFArrayRef array, int depth);
    bool dictionary(CFDictionaryRef dictionary, int depth);
    void line(int depth, std::string_view text) {
        out_.append(static_cast<std::size_t>(depth), '\t');
        out_ += text;
        out_ += '\n';
    }
    bool refuse(std::string why) {
        error_ = std::move(why);
        return false;
    }
    bool scalarsAllowed() const { return types_ == PropertyListTypes::All; }

    PropertyListTypes types_;
    std::string out_;
    std::string error_;
};

bool XMLPropertyListWriter::value(CFTypeRef item, int depth) {
    if (depth >= kMaxPropertyListDepth) return refuse("the list is nested too deeply");
    const CFTypeID type = CFGetTypeID(item);
    if (type == CFStringGetTypeID()) return string("string", static_cast<CFStringRef>(item), depth);
    if (type == CFArrayGetTypeID()) return array(static_cast<CFArrayRef>(item), depth);
    if (type == CFDictionaryGetTypeID()) {
        return dictionary(static_cast<CFDictionaryRef>(item), depth);
    }
    if (type == CFDataGetTypeID()) {
        data(static_cast<CFDataRef>(item), depth);
        return true;
    }
    if (scalarsAllowed() && type == CFNumberGetTypeID()) {
        return number(static_cast<CFNumberRef>(item), depth);
    }
    if (scalarsAllowed() && type == CFBooleanGetTypeID()) {
        line(depth, CFBooleanGetValue(static_cast<CFBooleanRef>(item)) ? "<true/>" : "<false/>");
        return true;
    }
    if (scalarsAllowed() && type == CFDateGetTypeID()) {
        return date(static_cast<CFDateRef>(item), depth);
    }
    const char* name = item ? typeName(type) : nullptr;
    return refuse(std::string("a property list cannot hold ") + (name ? name : "a null value"));
}

bool XMLPropertyListWriter::string(const char* element, CFStringRef text, int depth) {
    if (!carriesInXML(String::view(text))) {
        return refuse("a string holds a character that XML cannot carry");
    }
    out_.append(static_cast<std::size_t>(depth), '\t');
    out_ += '<';
    out_ += element;
    out_ += '>';
    appendEscaped(out_, String::toUTF8(text));
    out_ += "</";
    out_ += element;
    out_ += ">\n";
    return true;
}

bool XMLPropertyListWriter::number(CFNumberRef number, int depth) {
    if (CFNumberIsFloatType(number)) {
        double real = 0;
        CFNumberGetValue(number, kCFNumberFloat64Type, &real);
        line(depth, "<real>" + realText(real) + "</real>");
    } else {
        SInt64 integer = 0;
        CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
        line(depth, "<integer>" + std::to_string(integer) + "</integer>");
    }
    return true;
}

bool XMLPropertyListWriter::date(CFDateRef date, int depth) {
    std::optional<std::string> text = formatPropertyListDate(CFDateGetAbsoluteTime(date));
    if (!text) return refuse("a date lies outside the years 0000 to 9999");
    line(depth, "<date>" + *text + "</date>");
    return true;
}

void XMLPropertyListWriter::data(CFDataRef data, int depth) {
    std::span<const unsigned char> bytes(CFDataGetBytePtr(data),
                                         static_cast<std::size_t>(CFDataGetLength(data)));
    if (bytes.empty()) {
        line(depth, "<data></data>");
        return;
    }
    line(depth, "<data>");
    std::string encoded = encodeBase64(bytes, kBase64LineLength);
    std::string_view rest = encoded;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        line(depth, rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    line(depth, "</data>");
}

bool XMLPropertyListWriter::array(CFArrayRef array, int depth) {
    const CFIndex count = CFArrayGetCount(array);
    if (count == 0) {
        line(depth, "<array/>");
        return true;
    }
    line(depth, "<array>");
    for (CFIndex i = 0; i < count; ++i) {
        if (!value(CFArrayGetValueAtIndex(array, i), depth + 1)) return false;
    }
    line(depth, "</array>");
    return true;
}

bool XMLPropertyListWriter::dictionary(CFDictionaryRef dictionary, int depth) {
    const auto count = static_cast<std::size_t>(CFDictionaryGetCount(dictionary));
    if (count == 0) {
        line(depth, "<dict/>");
        return true;
    }
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!stringCast(keys[i])) return refuse("a dictionary key is not a string");
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return String::view(stringCast(keys[a])) < String::view(stringCast(keys[b]));
    });
    line(depth, "<dict>");
    for (std::size_t i : order) {
        if (!string("key", stringCast(keys[i]), depth + 1)) return false;
        if (!value(values[i], depth + 1)) return false;
    }
    line(depth, "</dict>");
    return true;
}

}  // namespace

std::optional<std::string> writePropertyList(CFPropertyListRef list, std::string* error,
                                             PropertyListTypes types) {
    return XMLPropertyListWriter(types).write(list, error);
}

}  // namespace qvplat

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags, CFErrorRef* error) {
    if (error) *error = nullptr;
    std::string why = "only the XML format is written";
    std::optional<std::string> xml;
    if (format == kCFPropertyListXMLFormat_v1_0)
        xml = qvplat::writePropertyList(propertyList, &why);
    if (!xml) {
        if (error) *error = qvplat::String::fromUTF8(why);
        return nullptr;
    }
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml->data()),
                        static_cast<CFIndex>(xml->size()));
}

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList) {
    return CFPropertyListCreateData(alloc, propertyList, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
}

Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format) {
    using qvplat::PropertyListTypes;
    switch (format) {
        case kCFPropertyListXMLFormat_v1_0:
        case kCFPropertyListBinaryFormat_v1_0:
            return qvplat::writePropertyList(plist, nullptr, PropertyListTypes::All).has_value();
        case kCFPropertyListOpenStepFormat:
            return qvplat::writePropertyList(plist, nullptr, PropertyListTypes::OpenStep)
                .has_value();
    }
    return false;
}
