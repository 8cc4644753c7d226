#include "Platform/Display/InputEvents.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/InlineInput.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

template <class T>
T parameterOr(const Event& event, EventParamName name, EventParamType type, T fallback) {
    T value = fallback;
    event.parameters().get(name, type, nullptr, sizeof value, nullptr, &value);
    return value;
}

template <class T>
void setParameter(Event& event, EventParamName name, EventParamType type, const T& value) {
    event.parameters().set(name, type, sizeof value, &value);
}

void copyParameter(const Event& from, Event& to, EventParamName name) {
    EventParamType type = typeNull;
    ByteCount size = 0;
    if (from.parameters().get(name, typeWildCard, &type, 0, &size, nullptr) != noErr) return;
    std::vector<std::byte> value(size);
    from.parameters().get(name, type, nullptr, size, nullptr, value.data());
    to.parameters().set(name, type, size, value.data());
}

Owned<EventRef> createInputEvent(OSType eventClass, UInt32 kind) {
    return Owned<EventRef>(
        Event::create(eventClass, kind, GetCurrentEventTime(), kEventAttributeUserEvent));
}

// Every mouse event says where the mouse is and which keys are held.
Owned<EventRef> createPointerEvent(UInt32 kind, Point where, UInt32 modifiers) {
    Owned<EventRef> event = createInputEvent(kEventClassMouse, kind);
    setParameter(*event.get(), kEventParamMouseLocation, typeHIPoint, toHIPoint(where));
    setParameter(*event.get(), kEventParamKeyModifiers, typeUInt32, modifiers);
    return event;
}

}  // namespace

Owned<EventRef> createMouseEvent(UInt32 kind, Point where, UInt32 modifiers, UInt32 clickCount) {
    Owned<EventRef> event = createPointerEvent(kind, where, modifiers);
    setParameter(*event.get(), kEventParamMouseButton, typeMouseButton, kPrimaryMouseButton);
    setParameter(*event.get(), kEventParamClickCount, typeUInt32, clickCount);
    return event;
}

Owned<EventRef> createWheelEvent(Point where, EventMouseWheelAxis axis, SInt32 delta,
                                 UInt32 modifiers) {
    Owned<EventRef> event = createPointerEvent(kEventMouseWheelMoved, where, modifiers);
    setParameter(*event.get(), kEventParamMouseWheelAxis, typeMouseWheelAxis, axis);
    setParameter(*event.get(), kEventParamMouseWheelDelta, typeSInt32, delta);
    return event;
}

Owned<EventRef> createKeyEvent(UInt32 kind, std::u16string_view characters, UInt32 keyCode,
                               UInt32 modifiers) {
    Owned<EventRef> event = createInputEvent(kEventClassKeyboard, kind);
    Event& key = *event.get();
    char code =
        characters.size() == 1 && characters[0] < 0x80 ? static_cast<char>(characters[0]) : '\0';
    setParameter(key, kEventParamKeyMacCharCodes, typeChar, code);
    setParameter(key, kEventParamKeyCode, typeUInt32, keyCode);
    setParameter(key, kEventParamKeyModifiers, typeUInt32, modifiers);
    key.parameters().set(kEventParamKeyUnicodes, typeUnicodeText,
                         characters.size() * sizeof(UniChar), characters.data());
    return event;
}

Owned<EventRef> createInputAreaEvent(std::u16string_view text, SInt32 fixedBytes,
                                     const std::vector<TextRange>& ranges) {
    Owned<EventRef> event =
        createInputEvent(kEventClassTextInput, kEventTextInputUpdateActiveInputArea);
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamTextInputSendText, typeUnicodeText, text.size() * sizeof(UniChar),
                   text.data());
    setParameter(*event.get(), kEventParamTextInputSendFixLen, typeSInt32, fixedBytes);
    if (!ranges.empty()) {
        std::vector<std::byte> array(textRangeArraySize(ranges.size()));
        const auto count = static_cast<SInt16>(ranges.size());
        std::memcpy(array.data(), &count, sizeof count);
        std::memcpy(array.data() + offsetof(TextRangeArray, fRange), ranges.data(),
                    ranges.size() * sizeof(TextRange));
        parameters.set(kEventParamTextInputSendHiliteRng, typeTextRangeArray, array.size(),
                       array.data());
    }
    return event;
}

Owned<EventRef> createInputMethodEvent(std::u16string_view text, std::size_t fixedUnits,
                                       SInt16 hiliteStyle) {
    auto bytes = [](std::size_t units) { return static_cast<SInt32>(units * sizeof(UniChar)); };
    // The composed part in its style, and the caret after it.
    return createInputAreaEvent(
        text, bytes(fixedUnits),
        {{.fStart = bytes(fixedUnits), .fEnd = bytes(text.size()), .fHiliteStyle = hiliteStyle},
         {.fStart = bytes(text.size()),
          .fEnd = bytes(text.size()),
          .fHiliteStyle = kCaretPosition}});
}

bool hasMouseLocation(const Event& event) {
    return event.parameters().contains(kEventParamMouseLocation);
}

Point mouseLocation(const Event& event) {
    HIPoint where = parameterOr(event, kEventParamMouseLocation, typeHIPoint, HIPoint{0, 0});
    return Point{.v = static_cast<short>(std::floor(where.y)),
                 .h = static_cast<short>(std::floor(where.x))};
}

UInt32 keyModifiers(const Event& event) {
    return parameterOr<UInt32>(event, kEventParamKeyModifiers, typeUInt32, 0);
}

UInt32 clickCount(const Event& event) {
    return parameterOr<UInt32>(event, kEventParamClickCount, typeUInt32, 0);
}

char keyCharCode(const Event& event) {
    return parameterOr<char>(event, kEventParamKeyMacCharCodes, typeChar, 0);
}

std::u16string keyCharacters(const Event& event) {
    ByteCount size = 0;
    const EventParameters& parameters = event.parameters();
    if (parameters.get(kEventParamKeyUnicodes, typeUnicodeText, nullptr, 0, &size, nullptr) ==
            noErr &&
        size > 0) {
        std::u16string text(size / sizeof(UniChar), u'\0');
        parameters.get(kEventParamKeyUnicodes, typeUnicodeText, nullptr, size, nullptr,
                       text.data());
        return text;
    }
    char code = keyCharCode(event);
    return code ? std::u16string(1, static_cast<UniChar>(static_cast<unsigned char>(code)))
                : std::u16string();
}

Owned<EventRef> createControlMouseEvent(UInt32 kind, const Event& mouse, HIPoint inView) {
    Owned<EventRef> event = createInputEvent(kEventClassControl, kind);
    for (EventParamName name :
         {kEventParamKeyModifiers, kEventParamMouseButton, kEventParamClickCount,
          kEventParamWindowRef, kEventParamWindowMouseLocation}) {
        copyParameter(mouse, *event.get(), name);
    }
    setParameter(*event.get(), kEventParamMouseLocation, typeHIPoint, inView);
    return event;
}

HIPoint rootLocation(const Window& window, Point screen) {
    Rect structure = window.structureBounds();
    return HIPoint{static_cast<CGFloat>(screen.h - structure.left),
                   static_cast<CGFloat>(screen.v - structure.top)};
}

void setWindowLocation(Event& event, WindowRef window, HIPoint inRoot) {
    event.parameters().set(kEventParamWindowRef, typeWindowRef, sizeof(WindowRef), &window);
    setParameter(event, kEventParamWindowMouseLocation, typeHIPoint, inRoot);
}

}  // namespace qvplat
