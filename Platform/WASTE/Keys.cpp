// WEKey: typing, deleting, moving the selection and scrolling from the keyboard.

#include <algorithm>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

enum : UInt8 {
    kHomeKey = 0x01,
    kEndKey = 0x04,
    kBackspaceKey = 0x08,
    kTabKey = 0x09,
    kPageUpKey = 0x0B,
    kPageDownKey = 0x0C,
    kReturnKey = 0x0D,
    kLeftArrowKey = 0x1C,
    kRightArrowKey = 0x1D,
    kUpArrowKey = 0x1E,
    kDownArrowKey = 0x1F,
    kForwardDeleteKey = 0x7F,
};

enum class Unit { Character, Word, Line, Paragraph, Text };

Unit unitOf(EventModifiers modifiers, Unit plain, Unit withOption, Unit withCommand) {
    if (modifiers & cmdKey) return withCommand;
    if (modifiers & optionKey) return withOption;
    return plain;
}

class KeyMoves {
public:
    explicit KeyMoves(TextEngine& engine) : engine_(engine) {}

    // Blanks and punctuation are passed over on the way to a word; digits make words.
    bool isWord(SInt32 at) {
        const SInt16 type = engine_.characterTypeAt(at);
        return (type & smcTypeMask) != smCharPunct || (type & smcClassMask) == smPunctNumber;
    }

    SInt32 wordStartBefore(SInt32 offset) {
        while (offset > 0) {
            const auto [start, end] = engine_.wordAt(offset, kWETrailingEdge);
            const SInt32 from = start < offset ? start : engine_.previousCharacter(offset);
            if (isWord(from)) return from;
            offset = from;
        }
        return 0;
    }

    SInt32 wordEndAfter(SInt32 offset) {
        const SInt32 length = engine_.text.length();
        while (offset < length) {
            const auto [start, end] = engine_.wordAt(offset, kWELeadingEdge);
            const SInt32 to = end > offset ? end : offset + engine_.characterLength(offset);
            if (isWord(offset)) return to;
            offset = to;
        }
        return length;
    }

    SInt32 backward(SInt32 from, Unit unit) {
        switch (unit) {
            case Unit::Character:
                return engine_.previousCharacter(from);
            case Unit::Word:
                return wordStartBefore(from);
            case Unit::Line:
                return engine_.lines.start(engine_.lines.lineOf(from));
            case Unit::Paragraph:
                return paragraphStart(from);
            case Unit::Text:
                return 0;
        }
        return from;
    }

    SInt32 forward(SInt32 from, Unit unit) {
        switch (unit) {
            case Unit::Character:
                return std::min(from + engine_.characterLength(from), engine_.text.length());
            case Unit::Word:
                return wordEndAfter(from);
            case Unit::Line:
                return engine_.contentEnd(engine_.lines.lineOf(from));
            case Unit::Paragraph:
                return paragraphEnd(from);
            case Unit::Text:
                return engine_.text.length();
        }
        return from;
    }

    // The line above or below at the remembered distance from the left.
    SInt32 vertical(SInt32 from, SInt32 lines) {
        const SInt32 line = engine_.lines.lineOf(from);
        if (engine_.goalX < 0) engine_.goalX = engine_.xOf(line, from);
        const SInt32 target = line + lines;
        if (target < 0) return 0;
        if (target >= engine_.lines.count()) return engine_.text.length();
        SInt8 edge = kWELeadingEdge;
        return engine_.offsetAtX(target, engine_.goalX, &edge);
    }

private:
    // The start of the paragraph holding the offset, or of the one before when it is there.
    SInt32 paragraphStart(SInt32 from) {
        SInt32 at = from > 0 ? from - 1 : 0;
        while (at > 0 && engine_.text.at(at - 1) != kReturnKey) --at;
        return at;
    }
    SInt32 paragraphEnd(SInt32 from) {
        const SInt32 length = engine_.text.length();
        SInt32 at = from < length && engine_.text.at(from) == kReturnKey ? from + 1 : from;
        return engine_.text.find(kReturnKey, at, length);
    }

    TextEngine& engine_;
};

void moveSelection(TextEngine& engine, UInt8 key, EventModifiers modifiers) {
    KeyMoves moves(engine);
    const bool extend = (modifiers & shiftKey) != 0;
    const bool vertical = key == kUpArrowKey || key == kDownArrowKey;
    const bool backward = key == kLeftArrowKey || key == kUpArrowKey;
    if (!vertical) engine.goalX = -1;
    SInt32 target = 0;
    if (!extend && !engine.selectionEmpty() && !vertical && !(modifiers & (cmdKey | optionKey))) {
        // An arrow without shift first collapses a selection to the side it points to.
        target = backward ? engine.selectionStart() : engine.selectionEnd();
    } else {
        const SInt32 from = extend     ? engine.selection.active
                            : backward ? engine.selectionStart()
                                       : engine.selectionEnd();
        if (vertical && !(modifiers & (cmdKey | optionKey))) {
            target = moves.vertical(from, backward ? -1 : 1);
        } else if (vertical) {
            const Unit unit = unitOf(modifiers, Unit::Line, Unit::Paragraph, Unit::Text);
            target = backward ? moves.backward(from, unit) : moves.forward(from, unit);
            engine.goalX = -1;
        } else {
            const Unit unit = unitOf(modifiers, Unit::Character, Unit::Word, Unit::Line);
            target = backward ? moves.backward(from, unit) : moves.forward(from, unit);
        }
    }
    engine.undo.closeTyping();
    engine.select(extend ? engine.selection.anchor : target, target);
    engine.showSelection();
    engine.flush();
}

void deleteByKey(TextEngine& engine, UInt8 key, EventModifiers modifiers) {
    if (!engine.selectionEmpty()) {
        engine.deleteByKey(engine.selectionStart(), engine.selectionEnd());
        return;
    }
    KeyMoves moves(engine);
    const SInt32 caret = engine.selection.active;
    const Unit unit = unitOf(modifiers, Unit::Character, Unit::Word, Unit::Line);
    if (key == kBackspaceKey) {
        engine.deleteByKey(moves.backward(caret, unit), caret);
    } else {
        engine.deleteByKey(caret, moves.forward(caret, unit));
    }
}

// Home and end go to the text's top and bottom, the page keys by a view less a line; none
// scrolls past the text's top or its bottom.
void scrollByKey(TextEngine& engine, UInt8 key) {
    const SInt32 textBottom = engine.lineTop(engine.lines.count());
    const SInt32 page = std::max(engine.view.bottom - engine.view.top - engine.lineHeight(), 1);
    const SInt32 mostDown = std::max(engine.view.top - engine.dest.top, 0);
    const SInt32 mostUp = std::min(engine.view.bottom - textBottom, 0);
    switch (key) {
        case kHomeKey:
            return engine.scrollBy(engine.view.left - engine.dest.left, mostDown);
        case kEndKey:
            return engine.scrollBy(0, mostUp);
        case kPageUpKey:
            return engine.scrollBy(0, std::min(page, mostDown));
        default:
            return engine.scrollBy(0, std::max(-page, mostUp));
    }
}

}  // namespace
}  // namespace qvplat

void WEKey(SInt16 key, EventModifiers modifiers, WEReference we) {
    using namespace qvplat;
    if (!we) return;
    PortFocus focus(*we);
    const auto byte = static_cast<UInt8>(key & 0xFF);
    if (we->pendingFirstByte) {
        const char pair[2] = {static_cast<char>(*we->pendingFirstByte), static_cast<char>(byte)};
        we->pendingFirstByte.reset();
        we->type(std::string_view(pair, 2));
        return;
    }
    we->confirmMarkedText();
    switch (byte) {
        case kLeftArrowKey:
        case kRightArrowKey:
        case kUpArrowKey:
        case kDownArrowKey:
            return moveSelection(*we, byte, modifiers);
        case kBackspaceKey:
        case kForwardDeleteKey:
            return deleteByKey(*we, byte, modifiers);
        case kHomeKey:
        case kEndKey:
        case kPageUpKey:
        case kPageDownKey:
            return scrollByKey(*we, byte);
        case kReturnKey:
        case kTabKey:
            break;
        default:
            if (byte < 0x20) return;
            break;
    }
    if (we->readOnly()) return;
    const char typed[2] = {static_cast<char>(byte), 0};
    if (we->hooks.byteType(typed, 0) == smFirstByte) {
        we->pendingFirstByte = byte;
        return;
    }
    we->type(std::string_view(typed, 1));
}
