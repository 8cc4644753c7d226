#include "Platform/Display/SdlInput.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <algorithm>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Display/SdlKeyboard.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventQueue.h"

namespace qvplat {
namespace {

void post(const Owned<EventRef>& event) {
    EventQueue::main().post(*event.get(), kEventPriorityStandard);
}

std::u16string fromUTF8(const char* utf8) {
    Owned<CFStringRef> text(String::fromUTF8(utf8));
    return std::u16string(String::view(text.get()));
}

bool isHighSurrogate(UniChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// SDL counts an editing text's characters; the platform its UTF-16 bytes.
SInt32 utf16Bytes(const std::u16string& text, int characters) {
    std::size_t at = 0;
    for (int each = 0; each < characters && at < text.size(); ++each) {
        at += isHighSurrogate(text[at]) && at + 1 < text.size() ? 2 : 1;
    }
    return static_cast<SInt32>(at * sizeof(UniChar));
}

void addRange(std::vector<TextRange>& ranges, SInt32 start, SInt32 end, SInt16 hilite) {
    if (end > start)
        ranges.push_back(TextRange{.fStart = start, .fEnd = end, .fHiliteStyle = hilite});
}

UInt32 heldModifiers() { return platformModifiers(static_cast<Uint16>(SDL_GetModState())); }

void postQuit() {
    Owned<EventRef> quit(Event::create(kEventClassCommand, kEventCommandProcess,
                                       GetCurrentEventTime(), kEventAttributeUserEvent));
    const HICommand command{.attributes = 0, .commandID = kHICommandQuit, .menu = {}};
    quit.get()->parameters().set(kEventParamDirectObject, typeHICommand, sizeof command, &command);
    post(quit);
}

}  // namespace

void SdlInput::take(const SDL_Event& event, const ScreenPlacement& placement) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouseButton(event.button, placement);
        case SDL_MOUSEMOTION:
            return mouseMotion(event.motion, placement);
        case SDL_MOUSEWHEEL:
            return wheel(event.wheel, placement);
        case SDL_KEYDOWN:
            return keyDown(event.key);
        case SDL_KEYUP:
            return keyUp(event.key);
        case SDL_TEXTINPUT:
            return text(event.text.text);
        case SDL_TEXTEDITING:
            return editing(event.edit.text, event.edit.start, event.edit.length);
        case SDL_TEXTEDITING_EXT:
            return editing(event.editExt.text, event.editExt.start, event.editExt.length);
        case SDL_QUIT:
            return postQuit();
    }
}

void SdlInput::focusLost() {
    typing_.reset();
    if (buttonDown_) release(mouseAt_, heldModifiers());
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& button, const ScreenPlacement& placement) {
    if (button.button != SDL_BUTTON_LEFT) return;
    const Point where = placement.screenPoint(button.x, button.y);
    if (button.state == SDL_RELEASED) {
        if (buttonDown_) release(where, heldModifiers());
        return;
    }
    if (buttonDown_) return;
    buttonDown_ = true;
    mouseAt_ = where;
    clickCount_ = clicks_.press(where, Clock::current().now());
    post(createMouseEvent(kEventMouseDown, where, heldModifiers(), clickCount_));
}

void SdlInput::release(Point where, UInt32 modifiers) {
    buttonDown_ = false;
    mouseAt_ = where;
    clicks_.release(Clock::current().now());
    post(createMouseEvent(kEventMouseUp, where, modifiers, clickCount_));
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& motion, const ScreenPlacement& placement) {
    mouseAt_ = placement.screenPoint(motion.x, motion.y);
    if (buttonDown_) {
        post(createMouseEvent(kEventMouseDragged, mouseAt_, heldModifiers(), clickCount_));
    } else {
        post(createMouseEvent(kEventMouseMoved, mouseAt_, heldModifiers(), 0));
    }
}

void SdlInput::wheel(const SDL_MouseWheelEvent& wheel, const ScreenPlacement& placement) {
    const SInt32 sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    const Point where = placement.screenPoint(wheel.mouseX, wheel.mouseY);
    if (wheel.y != 0) {
        post(createWheelEvent(where, kEventMouseWheelAxisY, sign * wheel.y, heldModifiers()));
    }
    // The platform counts a horizontal turn towards the left; SDL towards the right.
    if (wheel.x != 0) {
        post(createWheelEvent(where, kEventMouseWheelAxisX, -sign * wheel.x, heldModifiers()));
    }
}

void SdlInput::keyDown(const SDL_KeyboardEvent& key) {
    typing_.reset();
    const std::optional<PlatformKey> platform = platformKey(key.keysym.scancode);
    if (!platform) return;
    HeldKey pressed{.scancode = key.keysym.scancode,
                    .code = platform->code,
                    .modifiers = platformModifiers(key.keysym.mod)};
    // SDL sends no text for a key typed with Ctrl or Super, the command and control keys.
    if (platform->kind == KeyKind::Text && !(pressed.modifiers & (cmdKey | controlKey))) {
        typing_ = std::move(pressed);
        repeating_ = key.repeat != 0;
        return;
    }
    pressed.text = std::u16string(1, aloneCharacter(key.keysym, *platform));
    post(createKeyEvent(key.repeat ? kEventRawKeyRepeat : kEventRawKeyDown, pressed.text,
                        pressed.code, pressed.modifiers));
    if (!key.repeat) held_.push_back(std::move(pressed));
}

void SdlInput::keyUp(const SDL_KeyboardEvent& key) {
    if (typing_ && typing_->scancode == key.keysym.scancode) typing_.reset();
    auto found = std::find_if(held_.begin(), held_.end(), [&key](const HeldKey& held) {
        return held.scancode == key.keysym.scancode;
    });
    // An input method took the key's press.
    if (found == held_.end()) return;
    post(createKeyEvent(kEventRawKeyUp, found->text, found->code,
                        platformModifiers(key.keysym.mod)));
    held_.erase(found);
}

void SdlInput::text(const char* utf8) {
    const std::u16string typed = fromUTF8(utf8);
    if (typed.empty()) return;
    if (composing_) {
        composing_ = false;
        typing_.reset();
        return post(createInputAreaEvent(typed, -1, {}));
    }
    if (!typing_) {
        post(createKeyEvent(kEventRawKeyDown, typed, 0, 0));
        return post(createKeyEvent(kEventRawKeyUp, typed, 0, 0));
    }
    HeldKey pressed = std::move(*typing_);
    typing_.reset();
    pressed.text = typed;
    post(createKeyEvent(repeating_ ? kEventRawKeyRepeat : kEventRawKeyDown, pressed.text,
                        pressed.code, pressed.modifiers));
    if (!repeating_) held_.push_back(std::move(pressed));
}

void SdlInput::editing(const char* utf8, int start, int length) {
    const std::u16string marked = fromUTF8(utf8);
    // An input method that ends its text with nothing left unconfirmed says so once.
    if (marked.empty() && !composing_) return;
    composing_ = !marked.empty();
    typing_.reset();
    std::vector<TextRange> ranges;
    if (composing_) {
        const SInt32 from = utf16Bytes(marked, std::max(start, 0));
        const SInt32 to = utf16Bytes(marked, std::max(start, 0) + std::max(length, 0));
        const auto end = static_cast<SInt32>(marked.size() * sizeof(UniChar));
        // A selected stretch is the clause being converted; otherwise the text is still raw.
        if (to > from) {
            addRange(ranges, 0, from, kTSMHiliteConvertedText);
            addRange(ranges, from, to, kTSMHiliteSelectedConvertedText);
            addRange(ranges, to, end, kTSMHiliteConvertedText);
        } else {
            addRange(ranges, 0, end, kTSMHiliteRawText);
        }
        ranges.push_back(
            TextRange{.fStart = to, .fEnd = to, .fHiliteStyle = kTSMHiliteCaretPosition});
    }
    post(createInputAreaEvent(marked, 0, ranges));
}

}  // namespace qvplat
