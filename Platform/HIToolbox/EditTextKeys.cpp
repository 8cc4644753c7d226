// Typed keys in an edit text: each character passes the key filter, then moves the caret,
// deletes or goes into the text. Text that the input method hands over without a key is not
// filtered; the validation procedure is called after it instead.

#include <optional>
#include <string>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/TextInputText.h"

namespace qvplat {
namespace {

enum : UniChar {
    kEnterChar = 0x03,
    kBackspaceChar = 0x08,
    kReturnChar = 0x0D,
    kDeleteChar = 0x7F,
};

struct TypedKey {
    SInt16 keyCode = 0;
    EventModifiers modifiers = 0;
};

std::optional<TypedKey> keyOf(const Event& event) {
    EventRef key = nullptr;
    if (event.parameters().get(kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr,
                               sizeof key, nullptr, &key) != noErr ||
        !key) {
        return std::nullopt;
    }
    UInt32 code = 0, modifiers = 0;
    key->parameters().get(kEventParamKeyCode, typeUInt32, nullptr, sizeof code, nullptr, &code);
    key->parameters().get(kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr,
                          &modifiers);
    return TypedKey{.keyCode = static_cast<SInt16>(code),
                    .modifiers = static_cast<EventModifiers>(modifiers)};
}

// The character's code as the key filter sees it: ASCII as it is, another character as its
// one Mac Japanese byte or the first of its two; 0 for one Mac Japanese has no code for.
SInt16 macCode(std::u16string_view character) {
    if (character.size() == 1 && character[0] < 0x80) return static_cast<SInt16>(character[0]);
    CFStringRef text =
        CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(character.data()),
                                     static_cast<CFIndex>(character.size()));
    UInt8 bytes[2] = {0, 0};
    CFIndex used = 0;
    CFStringGetBytes(text, CFRange{0, static_cast<CFIndex>(character.size())},
                     kCFStringEncodingMacJapanese, 0, false, bytes, sizeof bytes, &used);
    CFRelease(text);
    return used > 0 ? static_cast<SInt16>(bytes[0]) : SInt16{0};
}

// The one-byte character a filter put in place of the typed one.
std::u16string fromMacCode(SInt16 code) {
    auto byte = static_cast<UInt8>(code);
    CFStringRef text =
        CFStringCreateWithBytes(nullptr, &byte, 1, kCFStringEncodingMacJapanese, false);
    if (!text) return {};
    std::u16string character(1, static_cast<char16_t>(CFStringGetCharacterAtIndex(text, 0)));
    CFRelease(text);
    return character;
}

void deleteBackward(EditText& field) {
    TextSpan span = field.selection();
    if (span.empty()) span.start = field.previousBoundary(span.start);
    field.replace(span, u"");
}

void deleteForward(EditText& field) {
    TextSpan span = field.selection();
    if (span.empty()) span.end = field.nextBoundary(span.end);
    field.replace(span, u"");
}

// The offset on the line above or below the one `from` is on, nearest where it is across;
// the start of the text above the first line and its end below the last.
std::size_t lineStep(const EditText& field, std::size_t from, bool up) {
    const std::size_t line = field.lineOf(from);
    if (up && line == 0) return 0;
    if (!up && line + 1 == field.lines().size()) return field.text().size();
    // Lines lie the same whatever box holds them; only their place in it matters.
    const HIRect box{{0, 0}, {0x7FFF, 0x7FFF}};
    const HIRect next = field.lineBox(up ? line - 1 : line + 1, box);
    return field.offsetAt(HIPoint{field.shownWidth(from), next.origin.y + next.size.height / 2},
                          box);
}

// The arrows move the caret a character left or right, or a line up or down (to the start or
// the end from the first or last line); with Shift they move the selection's end that way
// instead.
void moveCaret(EditText& field, UniChar arrow, bool extend) {
    const TextSpan& span = field.selection();
    std::size_t to = 0;
    switch (arrow) {
        case kLeftArrowCharCode:
            to = span.empty() || extend ? field.previousBoundary(span.start) : span.start;
            if (extend) return field.select(TextSpan{to, span.end});
            break;
        case kRightArrowCharCode:
            to = span.empty() || extend ? field.nextBoundary(span.end) : span.end;
            if (extend) return field.select(TextSpan{span.start, to});
            break;
        case kUpArrowCharCode:
            to = lineStep(field, span.start, true);
            if (extend) return field.select(TextSpan{to, span.end});
            break;
        default:
            to = lineStep(field, span.end, false);
            if (extend) return field.select(TextSpan{span.start, to});
            break;
    }
    field.select(TextSpan{to, to});
}

// noErr when the field took the character, eventNotHandledErr when it leaves it to others.
OSStatus typeCharacter(EditText& field, std::u16string character, TypedKey key) {
    SInt16 code = macCode(character);
    if (field.keyFilter) {
        SInt16 keyCode = key.keyCode, filtered = code;
        EventModifiers modifiers = key.modifiers;
        if (field.keyFilter(&field.view(), &keyCode, &filtered, &modifiers) ==
            kControlKeyFilterBlockKey) {
            return noErr;
        }
        if (filtered != code) {
            code = filtered;
            character = fromMacCode(filtered);
        }
    }
    if (field.composing()) field.closeInputArea();
    switch (code) {
        case kLeftArrowCharCode:
        case kRightArrowCharCode:
        case kUpArrowCharCode:
        case kDownArrowCharCode:
            moveCaret(field, static_cast<UniChar>(code), (key.modifiers & shiftKey) != 0);
            return noErr;
        case kBackspaceChar:
            if (field.editable()) deleteBackward(field);
            return noErr;
        case kDeleteChar:
            if (field.editable()) deleteForward(field);
            return noErr;
        case kReturnChar:
        case kEnterChar:
            if (field.singleLine) return eventNotHandledErr;
            if (field.editable()) field.replace(field.selection(), u"\r");
            return noErr;
        default:
            // Escape, Tab and the other control characters are not text.
            if (character.empty() || (character.size() == 1 && character[0] < 0x20)) {
                return eventNotHandledErr;
            }
            if (field.editable()) field.replace(field.selection(), character);
            return noErr;
    }
}

}  // namespace

OSStatus answerTypedText(EditText& field, Event& event) {
    if (!event.is(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent)) {
        return eventNotHandledErr;
    }
    const std::u16string text = sentText(event);
    std::optional<TypedKey> key = keyOf(event);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&field.view());  // a procedure may dispose
    if (!key) {
        if (!field.editable()) return noErr;
        field.replace(field.selection(), text);
        field.validate();
        return noErr;
    }
    OSStatus answer = eventNotHandledErr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t units = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF ? 2 : 1;
        if (typeCharacter(field, text.substr(i, units), *key) == noErr) answer = noErr;
        i += units - 1;
    }
    return answer;
}

}  // namespace qvplat
