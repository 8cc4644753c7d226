#include "Platform/CoreFoundation/PropertyListReader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/Base64.h"
#include "Platform/CoreFoundation/ExpatFeed.h"
#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/PropertyListDate.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

enum class Element { Plist, Dict, Array, Key, String, Integer, Real, Date, Data, True, False };

struct ElementName {
    std::string_view name;
    Element element;
};
constexpr ElementName kElements[] = {
    {"plist", Element::Plist}, {"dict", Element::Dict},     {"array", Element::Array},
    {"key", Element::Key},     {"string", Element::String}, {"integer", Element::Integer},
    {"real", Element::Real},   {"date", Element::Date},     {"data", Element::Data},
    {"true", Element::True},   {"false", Element::False},
};

std::optional<Element> elementNamed(std::string_view name) {
    for (const ElementName& known : kElements) {
        if (known.name == name) return known.element;
    }
    return std::nullopt;
}

std::string_view nameOf(Element element) {
    for (const ElementName& known : kElements) {
        if (known.element == element) return known.name;
    }
    return {};
}

bool holdsText(Element element) {
    return element == Element::Key || element == Element::String || element == Element::Integer ||
           element == Element::Real || element == Element::Date || element == Element::Data;
}

bool isContainer(Element element) {
    return element == Element::Plist || element == Element::Dict || element == Element::Array;
}

bool isXMLSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXMLSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXMLSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) { return trimmed(text).empty(); }

// from_chars takes no leading '+'; a second sign after it stays refused.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    text = withoutPlus(trimmed(text));
    Number value{};
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

struct Frame {
    Element element = Element::Plist;
    std::string text;
    std::vector<Owned<CFTypeRef>> items;
    Owned<CFMutableDictionaryRef> dict;
    Owned<CFStringRef> pendingKey;
    Owned<CFTypeRef> plistValue;
};

class XMLPropertyListParser {
public:
    explicit XMLPropertyListParser(PropertyListMutability mutability)
        : mutability_(mutability), parser_(XML_ParserCreate(nullptr)) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, onStart, onEnd);
        XML_SetCharacterDataHandler(parser_, onText);
        XML_SetEntityDeclHandler(parser_, onEntityDeclaration);
        XML_SetSkippedEntityHandler(parser_, onSkippedEntity);
    }
    ~XMLPropertyListParser() { XML_ParserFree(parser_); }
    XMLPropertyListParser(const XMLPropertyListParser&) = delete;
    XMLPropertyListParser& operator=(const XMLPropertyListParser&) = delete;

    CFPropertyListRef parse(std::span<const unsigned char> xml, std::string* error);

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<XMLPropertyListParser*>(self)->start(name);
    }
    static void XMLCALL onEnd(void* self, const XML_Char*) {
        static_cast<XMLPropertyListParser*>(self)->end();
    }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<XMLPropertyListParser*>(self)->text(
            std::string_view(text, static_cast<std::size_t>(length)));
    }
    // Declared entities are refused outright: a plist needs none, and expansion is how a
    // small hostile file grows into a huge one.
    static void XMLCALL onEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) {
        static_cast<XMLPropertyListParser*>(self)->fail("entity declarations are not allowed");
    }
    static void XMLCALL onSkippedEntity(void* self, const XML_Char* name, int) {
        static_cast<XMLPropertyListParser*>(self)->fail("unknown entity &" + std::string(name) +
                                                        ";");
    }

    void start(std::string_view name);
    bool mayOpen(Element element);
    void end();
    void text(std::string_view text);
    std::optional<Owned<CFTypeRef>> valueOf(Frame& frame);
    std::optional<Owned<CFTypeRef>> leafValue(const Frame& frame);
    std::optional<Owned<CFTypeRef>> dictionaryValue(Frame& frame);
    Owned<CFTypeRef> arrayValue(Frame& frame);
    void deliver(Element element, Owned<CFTypeRef> value);
    void fail(std::string message);
    bool failed() const { return !error_.empty(); }

    PropertyListMutability mutability_;
    XML_Parser parser_;
    std::vector<Frame> stack_;
    Owned<CFTypeRef> result_;
    std::string error_;
};

CFPropertyListRef XMLPropertyListParser::parse(std::span<const unsigned char> xml,
                                               std::string* error) {
    const XML_Status status = parseWholeDocument(parser_, xml);
    if (status != XML_STATUS_OK && !failed()) {
        fail(XML_ErrorString(XML_GetErrorCode(parser_)));
    }
    if (!failed() && !result_) fail("the document holds no property list");
    if (failed()) {
        if (error) *error = error_;
        return nullptr;
    }
    return result_.release();
}

void XMLPropertyListParser::start(std::string_view name) {
    if (failed()) return;
    std::optional<Element> element = elementNamed(name);
    if (!element || (*element == Element::Plist && !stack_.empty())) {
        fail("unknown element <" + std::string(name) + ">");
        return;
    }
    if (!mayOpen(*element)) return;
    Frame& frame = stack_.emplace_back();
    frame.element = *element;
    if (*element == Element::Dict) {
        frame.dict = Owned<CFMutableDictionaryRef>(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    }
}

bool XMLPropertyListParser::mayOpen(Element element) {
    // The <plist> wrapper is no level of its own: the writer adds it around any list.
    const bool wrapped = !stack_.empty() && stack_.front().element == Element::Plist;
    if (stack_.size() - wrapped >= static_cast<std::size_t>(kMaxPropertyListDepth)) {
        fail("containers are nested too deeply");
        return false;
    }
    if (stack_.empty()) {
        if (element == Element::Key) fail("<key> outside a dictionary");
        return !failed();
    }
    const Frame& parent = stack_.back();
    if (!isContainer(parent.element)) {
        fail("<" + std::string(nameOf(element)) + "> inside <" +
             std::string(nameOf(parent.element)) + ">");
    } else if (parent.element == Element::Dict) {
        if (!parent.pendingKey && element != Element::Key) {
            fail("a dictionary key must be a <key>, not <" + std::string(nameOf(element)) + ">");
        } else if (parent.pendingKey && element == Element::Key) {
            fail("the key \"" + String::toUTF8(parent.pendingKey.get()) + "\" has no value");
        }
    } else if (element == Element::Key) {
        fail("<key> outside a dictionary");
    } else if (parent.element == Element::Plist && parent.plistValue) {
        fail("<plist> holds more than one value");
    }
    return !failed();
}

void XMLPropertyListParser::end() {
    if (failed()) return;
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    std::optional<Owned<CFTypeRef>> value = valueOf(frame);
    if (!value) return;
    deliver(frame.element, std::move(*value));
}

void XMLPropertyListParser::text(std::string_view text) {
    if (failed() || stack_.empty()) return;
    Frame& frame = stack_.back();
    if (holdsText(frame.element)) {
        frame.text.append(text);
    } else if (!isBlank(text)) {
        fail("text inside <" + std::string(nameOf(frame.element)) + ">");
    }
}

std::optional<Owned<CFTypeRef>> XMLPropertyListParser::valueOf(Frame& frame) {
    switch (frame.element) {
        case Element::Plist:
            if (!frame.plistValue) fail("<plist> holds no value");
            if (failed()) return std::nullopt;
            return std::move(frame.plistValue);
        case Element::Dict:
            return dictionaryValue(frame);
        case Element::Array:
            return arrayValue(frame);
        default:
            return leafValue(frame);
    }
}

std::optional<Owned<CFTypeRef>> XMLPropertyListParser::leafValue(const Frame& frame) {
    const bool mutableLeaf = mutability_ == PropertyListMutability::MutableContainersAndLeaves;
    switch (frame.element) {
        case Element::Key:
        case Element::String: {
            Owned<CFStringRef> text(String::fromUTF8(frame.text));
            if (!text) break;
            if (frame.element == Element::String && mutableLeaf) {
                return Owned<CFTypeRef>(
                    String::create(std::u16string(String::view(text.get())), Mutability::Mutable));
            }
            return Owned<CFTypeRef>(text.release());
        }
        case Element::Integer: {
            std::optional<SInt64> value = parseWhole<SInt64>(frame.text);
            if (!value) {
                fail("<integer> \"" + frame.text + "\" is no 64-bit integer");
                return std::nullopt;
            }
            return Owned<CFTypeRef>(CFNumberCreate(nullptr, kCFNumberSInt64Type, &*value));
        }
        case Element::Real: {
            std::optional<double> value = parseWhole<double>(frame.text);
            if (!value) {
                fail("<real> \"" + frame.text + "\" is no number");
                return std::nullopt;
            }
            return Owned<CFTypeRef>(CFNumberCreate(nullptr, kCFNumberFloat64Type, &*value));
        }
        case Element::Date: {
            std::optional<CFAbsoluteTime> time = parsePropertyListDate(trimmed(frame.text));
            if (!time) {
                fail("<date> \"" + frame.text + "\" is no date");
                return std::nullopt;
            }
            return Owned<CFTypeRef>(CFDateCreate(nullptr, *time));
        }
        case Element::Data: {
            std::optional<std::vector<unsigned char>> bytes = decodeBase64(frame.text);
            if (!bytes) {
                fail("<data> is not base64");
                return std::nullopt;
            }
            const auto length = static_cast<CFIndex>(bytes->size());
            if (!mutableLeaf) return Owned<CFTypeRef>(CFDataCreate(nullptr, bytes->data(), length));
            CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
            CFDataAppendBytes(data, bytes->data(), length);
            return Owned<CFTypeRef>(data);
        }
        case Element::True:
            return Owned<CFTypeRef>::retained(kCFBooleanTrue);
        case Element::False:
            return Owned<CFTypeRef>::retained(kCFBooleanFalse);
        default:
            break;
    }
    fail("<" + std::string(nameOf(frame.element)) + "> could not be read");
    return std::nullopt;
}

std::optional<Owned<CFTypeRef>> XMLPropertyListParser::dictionaryValue(Frame& frame) {
    if (frame.pendingKey) {
        fail("the key \"" + String::toUTF8(frame.pendingKey.get()) + "\" has no value");
        return std::nullopt;
    }
    if (mutability_ != PropertyListMutability::Immutable) {
        return Owned<CFTypeRef>(frame.dict.release());
    }
    return Owned<CFTypeRef>(CFDictionaryCreateCopy(nullptr, frame.dict.get()));
}

Owned<CFTypeRef> XMLPropertyListParser::arrayValue(Frame& frame) {
    std::vector<const void*> values;
    values.reserve(frame.items.size());
    for (const Owned<CFTypeRef>& item : frame.items) values.push_back(item.get());
    const auto count = static_cast<CFIndex>(values.size());
    if (mutability_ == PropertyListMutability::Immutable) {
        return Owned<CFTypeRef>(
            CFArrayCreate(nullptr, values.data(), count, &kCFTypeArrayCallBacks));
    }
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const void* value : values) CFArrayAppendValue(array, value);
    return Owned<CFTypeRef>(array);
}

void XMLPropertyListParser::deliver(Element element, Owned<CFTypeRef> value) {
    if (stack_.empty()) {
        result_ = std::move(value);
        return;
    }
    Frame& parent = stack_.back();
    switch (parent.element) {
        case Element::Plist:
            parent.plistValue = std::move(value);
            break;
        case Element::Array:
            parent.items.push_back(std::move(value));
            break;
        case Element::Dict:
            if (element == Element::Key) {
                parent.pendingKey = Owned<CFStringRef>(static_cast<CFStringRef>(value.release()));
            } else {
                // A repeated key keeps its last value.
                CFDictionarySetValue(parent.dict.get(), parent.pendingKey.get(), value.get());
                parent.pendingKey = Owned<CFStringRef>();
            }
            break;
        default:
            break;
    }
}

void XMLPropertyListParser::fail(std::string message) {
    if (failed()) return;
    error_ = std::move(message) + " on line " + std::to_string(XML_GetCurrentLineNumber(parser_));
    XML_StopParser(parser_, XML_FALSE);
}

}  // namespace

PropertyListMutability propertyListMutability(CFOptionFlags options) {
    switch (options) {
        case kCFPropertyListImmutable:
            return PropertyListMutability::Immutable;
        case kCFPropertyListMutableContainers:
            return PropertyListMutability::MutableContainers;
        default:
            return PropertyListMutability::MutableContainersAndLeaves;
    }
}

CFPropertyListRef readPropertyList(std::span<const unsigned char> xml,
                                   PropertyListMutability mutability, std::string* error) {
    return XMLPropertyListParser(mutability).parse(xml, error);
}

}  // namespace qvplat

namespace {

std::span<const unsigned char> bytesOf(CFDataRef data) {
    return {CFDataGetBytePtr(data), static_cast<std::size_t>(CFDataGetLength(data))};
}

CFPropertyListRef createFromData(CFDataRef data, CFOptionFlags options, CFStringRef* error) {
    if (error) *error = nullptr;
    if (!data) return nullptr;
    std::string message;
    CFPropertyListRef list =
        qvplat::readPropertyList(bytesOf(data), qvplat::propertyListMutability(options), &message);
    if (!list && error) *error = qvplat::String::fromUTF8(message);
    return list;
}

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data,
                                               CFOptionFlags options, CFPropertyListFormat* format,
                                               CFErrorRef* error) {
    CFPropertyListRef list = createFromData(data, options, error);
    if (list && format) *format = kCFPropertyListXMLFormat_v1_0;
    return list;
}

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption,
                                                  CFStringRef* errorString) {
    return createFromData(xmlData, mutabilityOption, errorString);
}
