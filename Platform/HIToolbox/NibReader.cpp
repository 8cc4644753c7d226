#include "Platform/HIToolbox/NibReader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "Platform/CoreFoundation/ExpatFeed.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/NibValues.h"

namespace qvplat {
namespace {

enum class Element { Nib, Window, View, Menu, Item, MenuBar, Entry };

struct ElementName {
    std::string_view name;
    Element element;
};
constexpr ElementName kElements[] = {
    {"nib", Element::Nib},     {"window", Element::Window}, {"view", Element::View},
    {"menu", Element::Menu},   {"item", Element::Item},     {"menubar", Element::MenuBar},
    {"entry", Element::Entry},
};

std::optional<Element> elementNamed(std::string_view name) {
    for (const ElementName& known : kElements) {
        if (known.name == name) return known.element;
    }
    return std::nullopt;
}

// Where the open element's contents go.
// An entry of a combo box's list is its text.
using Target = std::variant<NibDocument*, NibWindow*, NibView*, NibMenu*, NibMenuItem*, NibMenuBar*,
                            std::string*>;

// An element's attributes, each taken by the reader that knows it; what is left is unknown.
class AttributeList {
public:
    explicit AttributeList(const XML_Char** attributes) {
        for (; attributes[0]; attributes += 2) entries_.push_back({attributes[0], attributes[1]});
    }

    std::optional<std::string_view> take(std::string_view name) {
        for (Entry& entry : entries_) {
            if (!entry.taken && entry.name == name) {
                entry.taken = true;
                return entry.value;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string_view> leftover() const {
        for (const Entry& entry : entries_) {
            if (!entry.taken) return entry.name;
        }
        return std::nullopt;
    }

private:
    struct Entry {
        std::string_view name;
        std::string_view value;
        bool taken = false;
    };
    std::vector<Entry> entries_;
};

std::optional<std::string> parseText(std::string_view text) { return std::string(text); }

bool isXMLSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isKind(const NibView& view, OSType kind) {
    return view.kind.signature == kControlKindSignatureApple && view.kind.kind == kind;
}

class NibParser {
public:
    NibParser() : parser_(XML_ParserCreate(nullptr)) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, onStart, onEnd);
        XML_SetCharacterDataHandler(parser_, onText);
        XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
    }
    ~NibParser() { XML_ParserFree(parser_); }
    NibParser(const NibParser&) = delete;
    NibParser& operator=(const NibParser&) = delete;

    std::optional<NibDocument> parse(std::span<const unsigned char> xml, std::string* error);

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<NibParser*>(self)->start(name, attributes);
    }
    static void XMLCALL onEnd(void* self, const XML_Char*) { static_cast<NibParser*>(self)->end(); }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<NibParser*>(self)->text(
            std::string_view(text, static_cast<std::size_t>(length)));
    }
    // A nib declares nothing: entities are how a small file grows into a huge one, and an
    // external subset that is not read would drop the text of the entities it declares.
    static void XMLCALL onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                  int) {
        static_cast<NibParser*>(self)->fail("a nib has no document type declaration");
    }

    void start(std::string_view name, const XML_Char** attributes);
    void end();
    void text(std::string_view text);
    std::optional<Target> open(Element element, AttributeList& attributes);
    std::optional<Target> addObject(Element element, AttributeList& attributes);
    std::optional<Target> addChild(Target parent, Element element);
    bool read(Target target, AttributeList& attributes);
    bool read(NibDocument& document, AttributeList& attributes);
    bool read(NibWindow& window, AttributeList& attributes);
    bool readBounds(NibWindow& window, AttributeList& attributes);
    bool read(NibView& view, AttributeList& attributes);
    bool read(NibMenu& menu, AttributeList& attributes);
    bool read(NibMenuItem& item, AttributeList& attributes);
    bool read(NibMenuBar&, AttributeList&) { return true; }
    bool read(std::string& entry, AttributeList& attributes);
    bool readKindAttributes(NibView& view, AttributeList& attributes);
    template <class Field, class Parse>
    bool field(AttributeList& attributes, std::string_view name, Parse parse, Field& out);
    void fail(std::string message);
    bool failed() const { return !error_.empty(); }

    XML_Parser parser_;
    NibDocument document_;
    std::vector<Target> stack_;
    std::string element_;
    std::string error_;
};

std::optional<NibDocument> NibParser::parse(std::span<const unsigned char> xml,
                                            std::string* error) {
    const XML_Status status = parseWholeDocument(parser_, xml);
    if (status != XML_STATUS_OK && !failed()) fail(XML_ErrorString(XML_GetErrorCode(parser_)));
    if (failed()) {
        if (error) *error = error_;
        return std::nullopt;
    }
    return std::move(document_);
}

void NibParser::start(std::string_view name, const XML_Char** attributes) {
    if (failed()) return;
    element_ = "<" + std::string(name) + ">";
    std::optional<Element> element = elementNamed(name);
    if (!element) return fail("unknown element " + element_);
    if (stack_.size() >= kMaxNibDepth) return fail("elements are nested too deeply");
    AttributeList list(attributes);
    std::optional<Target> target = open(*element, list);
    if (!target || !read(*target, list)) return;
    if (std::optional<std::string_view> unknown = list.leftover()) {
        return fail(element_ + " has no attribute " + std::string(*unknown));
    }
    stack_.push_back(*target);
}

std::optional<Target> NibParser::open(Element element, AttributeList& attributes) {
    if (stack_.empty()) {
        if (element == Element::Nib) return &document_;
        fail("the document is no nib: it starts with " + element_);
        return std::nullopt;
    }
    std::optional<Target> child = std::holds_alternative<NibDocument*>(stack_.back())
                                      ? addObject(element, attributes)
                                      : addChild(stack_.back(), element);
    if (!child && !failed()) fail(element_ + " is not allowed there");
    return child;
}

// A named object at the top of the file.
std::optional<Target> NibParser::addObject(Element element, AttributeList& attributes) {
    if (element != Element::Window && element != Element::Menu && element != Element::MenuBar) {
        return std::nullopt;
    }
    std::optional<std::string_view> name = attributes.take("name");
    if (!name || name->empty()) {
        fail(element_ + " needs a name");
        return std::nullopt;
    }
    auto [entry, added] = document_.objects.try_emplace(std::string(*name));
    if (!added) {
        fail("a second object is named \"" + std::string(*name) + "\"");
        return std::nullopt;
    }
    NibObject& object = entry->second;
    if (element == Element::Window) return &object.emplace<NibWindow>();
    if (element == Element::Menu) return &object.emplace<NibMenu>();
    return &object.emplace<NibMenuBar>();
}

// The open element's contents grow only at their end while it is open, so the places of the
// elements open around it stay valid.
std::optional<Target> NibParser::addChild(Target parent, Element element) {
    if (auto* window = std::get_if<NibWindow*>(&parent); window && element == Element::View) {
        return &(*window)->views.emplace_back();
    }
    if (auto* view = std::get_if<NibView*>(&parent)) {
        if (element == Element::View) return &(*view)->subviews.emplace_back();
        if (element == Element::Entry && isKind(**view, kControlKindHIComboBox)) {
            return &(*view)->entries.emplace_back();
        }
        if (element == Element::Menu && isKind(**view, kControlKindPopupButton)) {
            if (!(*view)->menu.empty()) {
                fail("a pop-up button holds one <menu> at most");
                return std::nullopt;
            }
            return &(*view)->menu.emplace_back();
        }
    }
    if (auto* menu = std::get_if<NibMenu*>(&parent); menu && element == Element::Item) {
        return &(*menu)->items.emplace_back();
    }
    if (auto* item = std::get_if<NibMenuItem*>(&parent); item && element == Element::Menu) {
        if (!(*item)->submenu.empty()) {
            fail("an <item> holds one submenu at most");
            return std::nullopt;
        }
        return &(*item)->submenu.emplace_back();
    }
    if (auto* bar = std::get_if<NibMenuBar*>(&parent); bar && element == Element::Menu) {
        return &(*bar)->menus.emplace_back();
    }
    return std::nullopt;
}

bool NibParser::read(Target target, AttributeList& attributes) {
    return std::visit([&](auto* object) { return read(*object, attributes); }, target);
}

bool NibParser::read(NibDocument&, AttributeList& attributes) {
    int version = 1;
    auto parseVersion = [](std::string_view text) -> std::optional<int> {
        return text == "1" ? std::optional<int>(1) : std::nullopt;
    };
    return field(attributes, "version", parseVersion, version);
}

bool NibParser::read(NibWindow& window, AttributeList& attributes) {
    return field(attributes, "class", parseWindowClass, window.windowClass) &&
           field(attributes, "attributes", parseWindowAttributes, window.attributes) &&
           field(attributes, "title", parseText, window.title) && readBounds(window, attributes);
}

// The content's place and size, whole points that keep every edge within 16 bits.
bool NibParser::readBounds(NibWindow& window, AttributeList& attributes) {
    std::optional<SInt16> x, y, width, height;
    if (!field(attributes, "x", parseSInt16, x) || !field(attributes, "y", parseSInt16, y) ||
        !field(attributes, "width", parseSInt16, width) ||
        !field(attributes, "height", parseSInt16, height)) {
        return false;
    }
    if (!x || !y || !width || !height) {
        fail(element_ + " needs x, y, width and height");
        return false;
    }
    const int right = *x + *width, bottom = *y + *height;
    if (*width < 0 || *height < 0 || right > SHRT_MAX || bottom > SHRT_MAX) {
        fail(element_ + " has a size that is negative or reaches past 32767");
        return false;
    }
    window.bounds = Rect{*y, *x, static_cast<SInt16>(bottom), static_cast<SInt16>(right)};
    return true;
}

bool NibParser::read(NibView& view, AttributeList& attributes) {
    HIRect& frame = view.frame;
    if (!field(attributes, "kind", parseFourCharCode, view.kind.kind) ||
        !field(attributes, "kindSignature", parseFourCharCode, view.kind.signature) ||
        !field(attributes, "signature", parseFourCharCode, view.id.signature) ||
        !field(attributes, "id", parseSInt32, view.id.id) ||
        !field(attributes, "title", parseText, view.title) ||
        !field(attributes, "value", parseSInt32, view.value) ||
        !field(attributes, "minimum", parseSInt32, view.minimum) ||
        !field(attributes, "maximum", parseSInt32, view.maximum) ||
        !field(attributes, "x", parseCoordinate, frame.origin.x) ||
        !field(attributes, "y", parseCoordinate, frame.origin.y) ||
        !field(attributes, "width", parseCoordinate, frame.size.width) ||
        !field(attributes, "height", parseCoordinate, frame.size.height) ||
        !field(attributes, "command", parseFourCharCode, view.command) ||
        !field(attributes, "visible", parseBoolean, view.visible) ||
        !field(attributes, "enabled", parseBoolean, view.enabled)) {
        return false;
    }
    if (frame.size.width < 0 || frame.size.height < 0) {
        fail(element_ + " has a negative size");
        return false;
    }
    return readKindAttributes(view, attributes);
}

// The attributes that only some kinds have; on any other kind they are unknown.
bool NibParser::readKindAttributes(NibView& view, AttributeList& attributes) {
    if (isKind(view, kControlKindEditText) || isKind(view, kControlKindEditUnicodeText) ||
        isKind(view, kControlKindHIComboBox)) {
        if (!field(attributes, "text", parseText, view.text) ||
            !field(attributes, "singleLine", parseBoolean, view.singleLine)) {
            return false;
        }
    }
    if (isKind(view, kControlKindEditText) || isKind(view, kControlKindEditUnicodeText)) {
        if (!field(attributes, "password", parseBoolean, view.password)) return false;
    }
    if (isKind(view, kControlKindScrollBar)) {
        return field(attributes, "viewSize", parseSInt32, view.viewSize) &&
               field(attributes, "live", parseBoolean, view.liveTracking);
    }
    if (isKind(view, kControlKindLittleArrows)) {
        return field(attributes, "increment", parseSInt32, view.increment);
    }
    return true;
}

bool NibParser::read(std::string& entry, AttributeList& attributes) {
    return field(attributes, "text", parseText, entry);
}

bool NibParser::read(NibMenu& menu, AttributeList& attributes) {
    return field(attributes, "id", parseSInt16, menu.id) &&
           field(attributes, "title", parseText, menu.title);
}

bool NibParser::read(NibMenuItem& item, AttributeList& attributes) {
    return field(attributes, "text", parseText, item.text) &&
           field(attributes, "command", parseFourCharCode, item.command) &&
           field(attributes, "key", parseKeyEquivalent, item.key) &&
           field(attributes, "enabled", parseBoolean, item.enabled) &&
           field(attributes, "checked", parseBoolean, item.checked) &&
           field(attributes, "separator", parseBoolean, item.separator);
}

// An absent attribute leaves the field as it is.
template <class Field, class Parse>
bool NibParser::field(AttributeList& attributes, std::string_view name, Parse parse, Field& out) {
    std::optional<std::string_view> text = attributes.take(name);
    if (!text) return true;
    auto value = parse(*text);
    if (!value) {
        fail(element_ + " has a bad " + std::string(name) + ": \"" + std::string(*text) + "\"");
        return false;
    }
    out = *value;
    return true;
}

void NibParser::end() {
    if (!failed() && !stack_.empty()) stack_.pop_back();
}

void NibParser::text(std::string_view text) {
    if (failed()) return;
    if (!std::all_of(text.begin(), text.end(), isXMLSpace)) {
        fail("text outside an attribute: \"" + std::string(text) + "\"");
    }
}

void NibParser::fail(std::string message) {
    if (failed()) return;
    error_ = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + message;
    XML_StopParser(parser_, XML_FALSE);
}

}  // namespace

std::optional<NibDocument> readNib(std::span<const unsigned char> xml, std::string* error) {
    return NibParser().parse(xml, error);
}

}  // namespace qvplat
