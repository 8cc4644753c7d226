#include "Platform/Display/ScriptedInput.h"

#include <algorithm>

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/InputRouting.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventQueue.h"
#include "Platform/HIToolbox/InlineInput.h"

namespace qvplat {
namespace {

bool isHighSurrogate(UniChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(UniChar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The key that types the character on the keyboard, 0 for the keys that are not named.
UInt32 keyCodeOf(UniChar character) {
    for (const Key& key : {kReturnKey, kEnterKey, kEscapeKey, kTabKey, kSpaceKey, kPeriodKey}) {
        if (key.character == character) return key.code;
    }
    return 0;
}

void post(const Owned<EventRef>& event) {
    EventQueue::main().post(*event.get(), kEventPriorityStandard);
}

}  // namespace

ScriptedInput& ScriptedInput::the() {
    static ScriptedInput* input = [] {
        auto* made = new ScriptedInput;
        made->previous_ = EventLoop::main().setInputSource(made);
        InputRouting::install();
        return made;
    }();
    return *input;
}

void ScriptedInput::mouseDown(Point where, UInt32 modifiers) {
    add({.action = Action::MouseDown, .where = where, .modifiers = modifiers});
}

void ScriptedInput::mouseDrag(Point where) { add({.action = Action::MouseDrag, .where = where}); }

void ScriptedInput::mouseUp(Point where, UInt32 modifiers) {
    add({.action = Action::MouseUp, .where = where, .modifiers = modifiers});
}

void ScriptedInput::click(Point where, UInt32 modifiers) {
    mouseDown(where, modifiers);
    mouseUp(where, modifiers);
}

void ScriptedInput::scrollWheel(Point where, EventMouseWheelAxis axis, SInt32 delta,
                                UInt32 modifiers) {
    add({.action = Action::Wheel,
         .where = where,
         .modifiers = modifiers,
         .axis = axis,
         .delta = delta});
}

void ScriptedInput::keyDown(UniChar character, UInt32 keyCode, UInt32 modifiers) {
    Step press{.action = Action::KeyDown,
               .modifiers = modifiers,
               .text = std::u16string(1, character),
               .keyCode = keyCode};
    Step release = press;
    release.action = Action::KeyUp;
    add(std::move(press));
    add(std::move(release));
}

void ScriptedInput::typeText(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t length =
            isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
        Step press{.action = Action::KeyDown,
                   .text = std::u16string(text.substr(i, length)),
                   .keyCode = keyCodeOf(text[i])};
        Step release = press;
        release.action = Action::KeyUp;
        add(std::move(press));
        add(std::move(release));
        i += length - 1;
    }
}

void ScriptedInput::compose(std::u16string_view text, Composition composition) {
    add({.action = Action::InputMethod,
         .text = std::u16string(text),
         .hiliteStyle = composition == Composition::Raw ? SInt16{kSelectedRawText}
                                                        : SInt16{kSelectedConvertedText}});
}

void ScriptedInput::confirm(std::u16string_view text) {
    add({.action = Action::InputMethod,
         .text = std::u16string(text),
         .fixed = text.size(),
         .hiliteStyle = kConvertedText});
}

void ScriptedInput::pause(Nanoseconds duration) {
    add({.action = Action::Pause, .delay = duration});
}

void ScriptedInput::clear() {
    steps_.clear();
    lastStep_.reset();
    buttonDown_ = false;
    buttonModifiers_ = 0;
    clickCount_ = 0;
    clicks_.reset();
    forgetMouseButton();
}

Nanoseconds ScriptedInput::dueTime(const Step& step, Nanoseconds now) const {
    // A clock installed since the last step (a new test's) may read earlier than that step.
    if (!lastStep_ || *lastStep_ > now) return now;
    return std::max(now, *lastStep_ + step.delay);
}

void ScriptedInput::waitForInput(Nanoseconds deadline) {
    Clock& clock = Clock::current();
    if (steps_.empty()) {
        if (buttonDown_) return releaseHeldButton();
        if (previous_) return previous_->waitForInput(deadline);
        return clock.waitUntil(deadline);
    }
    Nanoseconds due = dueTime(steps_.front(), clock.now());
    if (due > deadline) return clock.waitUntil(deadline);
    clock.waitUntil(due);
    Step step = std::move(steps_.front());
    steps_.pop_front();
    lastStep_ = clock.now();
    take(step);
}

void ScriptedInput::take(const Step& step) {
    switch (step.action) {
        case Action::MouseDown:
            buttonDown_ = true;
            buttonAt_ = step.where;
            buttonModifiers_ = step.modifiers;
            clickCount_ = clicks_.press(step.where, Clock::current().now());
            return postMouse(kEventMouseDown, step, clickCount_);
        case Action::MouseDrag:
            if (!buttonDown_) return postMouse(kEventMouseMoved, step, 0);
            buttonAt_ = step.where;
            return postMouse(kEventMouseDragged,
                             {.where = step.where, .modifiers = buttonModifiers_}, clickCount_);
        case Action::MouseUp:
            buttonDown_ = false;
            clicks_.release(Clock::current().now());
            return postMouse(kEventMouseUp, step, clickCount_);
        case Action::Wheel:
            return post(createWheelEvent(step.where, step.axis, step.delta, step.modifiers));
        case Action::KeyDown:
            return postKey(kEventRawKeyDown, step);
        case Action::KeyUp:
            return postKey(kEventRawKeyUp, step);
        case Action::InputMethod:
            return post(createInputMethodEvent(step.text, step.fixed, step.hiliteStyle));
        case Action::Pause:
            return;
    }
}

void ScriptedInput::postMouse(UInt32 kind, const Step& step, UInt32 clickCount) {
    post(createMouseEvent(kind, step.where, step.modifiers, clickCount));
}

void ScriptedInput::postKey(UInt32 kind, const Step& step) {
    post(createKeyEvent(kind, step.text, step.keyCode, step.modifiers));
}

void ScriptedInput::releaseHeldButton() {
    lastStep_ = Clock::current().now();
    take({.action = Action::MouseUp, .where = buttonAt_, .modifiers = buttonModifiers_});
}

}  // namespace qvplat
