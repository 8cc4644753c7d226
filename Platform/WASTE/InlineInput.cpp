// Inline input: an input method's active input area stands in the text as marked text,
// underlined as the method asks, until the method confirms it (or the engine does, when
// anything else happens); confirmed text is typed, one undo step with the typing around it.

#include "Platform/WASTE/InlineInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

EventHandlerRef gHandler = nullptr;
// Active engines, the one activated last at the back.
std::vector<TextEngine*> gActive;

bool isHighSurrogate(UniChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Mac Japanese for UTF-16, '?' standing for what it has no form for.
std::string macJapanese(std::u16string_view units) {
    CFStringRef string =
        CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(units.data()),
                                     static_cast<CFIndex>(units.size()));
    if (!string) return {};
    const CFRange all = CFRangeMake(0, CFStringGetLength(string));
    CFIndex needed = 0;
    CFStringGetBytes(string, all, kCFStringEncodingMacJapanese, '?', false, nullptr, 0, &needed);
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    CFStringGetBytes(string, all, kCFStringEncodingMacJapanese, '?', false,
                     reinterpret_cast<UInt8*>(bytes.data()), needed, nullptr);
    CFRelease(string);
    return bytes;
}

// The text in Mac Japanese with the byte offset where each UTF-16 unit's character begins.
struct ConvertedText {
    std::string bytes;
    std::vector<SInt32> offsets;

    explicit ConvertedText(std::u16string_view units) {
        for (std::size_t at = 0; at < units.size();) {
            const std::size_t count = isHighSurrogate(units[at]) && at + 1 < units.size() ? 2 : 1;
            for (std::size_t unit = 0; unit < count; ++unit) {
                offsets.push_back(static_cast<SInt32>(bytes.size()));
            }
            bytes += macJapanese(units.substr(at, count));
            at += count;
        }
        offsets.push_back(static_cast<SInt32>(bytes.size()));
    }
    // The byte offset of a byte offset into the UTF-16 text.
    SInt32 at(SInt32 utf16Bytes) const {
        const auto unit = static_cast<std::size_t>(std::max(utf16Bytes, 0) / 2);
        return offsets[std::min(unit, offsets.size() - 1)];
    }
};

std::u16string textOf(EventRef event) {
    ByteCount size = 0;
    if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size,
                          nullptr) != noErr) {
        return {};
    }
    std::u16string text(size / sizeof(UniChar), u'\0');
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr,
                      text.data());
    return text;
}

std::vector<TextRange> rangesOf(EventRef event) {
    ByteCount size = 0;
    if (GetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, 0,
                          &size, nullptr) != noErr ||
        size < offsetof(TextRangeArray, fRange)) {
        return {};
    }
    std::vector<char> bytes(size);
    GetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, size,
                      nullptr, bytes.data());
    const auto* array = reinterpret_cast<const TextRangeArray*>(bytes.data());
    const std::size_t room = (size - offsetof(TextRangeArray, fRange)) / sizeof(TextRange);
    const auto count = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<SInt16>(array->fNumOfRanges, 0)), room);
    return std::vector<TextRange>(array->fRange, array->fRange + count);
}

OSStatus updateActiveInputArea(TextEngine& engine, EventRef event) {
    if (engine.readOnly()) return noErr;
    const std::u16string units = textOf(event);
    SInt32 fixed = 0;
    GetEventParameter(event, kEventParamTextInputSendFixLen, typeSInt32, nullptr, sizeof fixed,
                      nullptr, &fixed);
    const ConvertedText text(units);
    const SInt32 confirmedBytes =
        fixed < 0 ? static_cast<SInt32>(text.bytes.size()) : text.at(fixed);

    PortFocus focus(engine);
    engine.pendingFirstByte.reset();
    MarkedText& marked = engine.marked;
    if (!marked.active) {
        marked.start = engine.selectionStart();
        marked.length = engine.selectionEnd() - marked.start;
        marked.replaced = engine.text.bytes(marked.start, marked.length);
        marked.before = engine.selection;
    }
    if (engine.replace(marked.start, marked.start + marked.length, text.bytes) != noErr) {
        return memFullErr;
    }
    if (confirmedBytes > 0) {
        const SInt32 after = marked.start + confirmedBytes;
        engine.undo.recordTyping(
            marked.start, marked.replaced,
            std::string_view(text.bytes).substr(0, static_cast<std::size_t>(confirmedBytes)),
            marked.before, SelectionRange{after, after});
        marked.replaced.clear();
        marked.before = SelectionRange{after, after};
    }
    marked.start += confirmedBytes;
    marked.length = static_cast<SInt32>(text.bytes.size()) - confirmedBytes;
    marked.active = marked.length > 0;
    marked.ranges.clear();
    SInt32 caret = marked.start + marked.length;
    for (const TextRange& range : rangesOf(event)) {
        const SInt32 from = text.at(range.fStart) - confirmedBytes;
        const SInt32 to = text.at(range.fEnd) - confirmedBytes;
        if (range.fHiliteStyle == kTSMHiliteCaretPosition) {
            caret = marked.start + std::clamp(from, 0, marked.length);
        } else if (to > from && from >= 0) {
            marked.ranges.push_back(
                MarkedRange{.start = from, .end = to, .hilite = range.fHiliteStyle});
        }
    }
    if (marked.active && marked.ranges.empty()) {
        marked.ranges.push_back(MarkedRange{.start = 0, .end = marked.length});
    }
    if (!marked.active) {
        // Input that ends with nothing confirmed still took the selection it replaced.
        if (!marked.replaced.empty()) {
            engine.undo.recordTyping(marked.start, marked.replaced, {}, marked.before,
                                     SelectionRange{marked.start, marked.start});
        }
        marked = MarkedText{};
    }
    engine.select(caret, caret);
    engine.goalX = -1;
    engine.showSelection();
    engine.flush();
    return noErr;
}

// A key's text is typed; a control character is the key itself, for WEKey.
OSStatus unicodeForKeyEvent(TextEngine& engine, EventRef event) {
    const std::u16string units = textOf(event);
    if (units.empty()) return eventNotHandledErr;
    if (units.size() == 1 && (units[0] < 0x20 || units[0] == 0x7F)) {
        EventRef key = nullptr;
        GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr,
                          sizeof key, nullptr, &key);
        UInt32 modifiers = 0;
        if (key) {
            GetEventParameter(key, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                              nullptr, &modifiers);
        }
        WEKey(static_cast<SInt16>(units[0]), static_cast<EventModifiers>(modifiers), &engine);
        return noErr;
    }
    PortFocus focus(engine);
    engine.confirmMarkedText();
    engine.pendingFirstByte.reset();
    if (!engine.readOnly()) engine.type(macJapanese(units));
    return noErr;
}

}  // namespace

void TextEngine::confirmMarkedText() {
    if (!marked.active) return;
    const MarkedText confirmed = std::move(marked);
    marked = MarkedText{};
    const SInt32 end = confirmed.start + confirmed.length;
    undo.recordTyping(confirmed.start, confirmed.replaced,
                      text.bytes(confirmed.start, confirmed.length), confirmed.before,
                      SelectionRange{end, end});
    damage.add(confirmed.start, end);
}

OSStatus InlineInput::install() {
    if (gHandler) return noErr;
    static constexpr EventTypeSpec kInput[] = {
        {kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
    };
    return InstallEventHandler(GetApplicationEventTarget(), &handle, std::size(kInput), kInput,
                               nullptr, &gHandler);
}

OSStatus InlineInput::remove() {
    if (!gHandler) return noErr;
    const OSStatus status = RemoveEventHandler(gHandler);
    gHandler = nullptr;
    return status;
}

void InlineInput::activated(TextEngine& engine) {
    deactivated(engine);
    gActive.push_back(&engine);
}

void InlineInput::deactivated(TextEngine& engine) { std::erase(gActive, &engine); }

OSStatus InlineInput::handle(EventHandlerCallRef, EventRef event, void*) {
    if (gActive.empty()) return eventNotHandledErr;
    TextEngine& engine = *gActive.back();
    switch (GetEventKind(event)) {
        case kEventTextInputUpdateActiveInputArea:
            return updateActiveInputArea(engine, event);
        case kEventTextInputUnicodeForKeyEvent:
            return unicodeForKeyEvent(engine, event);
        default:
            return eventNotHandledErr;
    }
}

}  // namespace qvplat

OSStatus WEInstallTSMHandlers() { return qvplat::InlineInput::install(); }

OSStatus WERemoveTSMHandlers() { return qvplat::InlineInput::remove(); }
