#include "Platform/HIToolbox/MenuText.h"

#include <string>

#include "Platform/HIToolbox/Menu.h"
#include "Platform/TextServices/ByteTypes.h"

namespace qvplat {
namespace {

Style styleOfLetter(char letter) {
    switch (letter) {
        case 'B':
            return 1 << 0;
        case 'I':
            return 1 << 1;
        case 'U':
            return 1 << 2;
        case 'O':
            return 1 << 3;
        case 'S':
            return 1 << 4;
        default:
            return 0;
    }
}

bool endsItem(char byte) { return byte == ';' || byte == '\r'; }

class ItemParser {
public:
    explicit ItemParser(std::string_view data) : data_(data) {}

    bool atEnd() const { return position_ >= data_.size(); }

    // Reads one item up to its end marker, which it consumes.
    MenuItem next() {
        MenuItem item;
        std::string text;
        while (!atEnd() && !endsItem(data_[position_])) readInto(item, text);
        if (!atEnd()) ++position_;
        finish(item, text);
        return item;
    }

    bool lastWasEmpty() const { return empty_; }

private:
    void readInto(MenuItem& item, std::string& text) {
        auto* bytes = reinterpret_cast<const unsigned char*>(data_.data()) + position_;
        std::size_t length = characterLength(bytes, data_.size() - position_);
        if (length == 1 && readMeta(item, data_[position_])) return;
        text.append(data_.substr(position_, length));
        position_ += length;
    }

    // Consumes a metacharacter and its argument; false for an ordinary byte.
    bool readMeta(MenuItem& item, char byte) {
        if (byte == '(') {
            item.enabled = false;
            ++position_;
            return true;
        }
        if (byte != '!' && byte != '<' && byte != '/' && byte != '^') return false;
        ++position_;
        if (atEnd() || endsItem(data_[position_])) return true;
        auto argument = static_cast<unsigned char>(data_[position_++]);
        if (byte == '!') item.mark = argument;
        if (byte == '<') item.style |= styleOfLetter(static_cast<char>(argument));
        if (byte == '/') item.commandKey = argument;
        if (byte == '^') item.icon = static_cast<short>(argument - '0');
        return true;
    }

    void finish(MenuItem& item, const std::string& text) {
        empty_ = text.empty();
        if (text == "-") {
            item.attributes |= kMenuItemAttrSeparator;
            item.enabled = false;
        }
        item.text = Owned<CFStringRef>(CFStringCreateWithBytes(
            nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()),
            kCFStringEncodingMacJapanese, false));
    }

    std::string_view data_;
    std::size_t position_ = 0;
    bool empty_ = true;
};

}  // namespace

std::vector<MenuItem> parseMenuText(std::string_view data) {
    std::vector<MenuItem> items;
    ItemParser parser(data);
    while (!parser.atEnd()) {
        MenuItem item = parser.next();
        if (!parser.lastWasEmpty()) items.push_back(std::move(item));
    }
    return items;
}

}  // namespace qvplat

void AppendMenu(MenuRef menu, ConstStr255Param data) {
    qvplat::Menu* record = qvplat::Menu::live(menu);
    if (!record || !data) return;
    std::string_view text(reinterpret_cast<const char*>(data + 1), data[0]);
    for (qvplat::MenuItem& item : qvplat::parseMenuText(text)) {
        record->insert(std::move(item), record->count());
    }
}
