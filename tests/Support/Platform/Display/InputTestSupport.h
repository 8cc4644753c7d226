#pragma once
// Shared pieces of the input tests: shown windows, and views that behave as a push button
// does for the mouse (one part over the whole view) and record what reaches them.

#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "Support/RunningApplication.h"
#include "Support/ScriptedUser.h"

namespace inputtest {

using eventtest::Sequence;

inline constexpr ControlPartCode kButtonPart = 10;

// A document window with a title bar, shown, so the window server puts it under the mouse, and
// with the standard window handler an application's windows have.
class ShownWindow : public windowtest::OwnedWindow {
public:
    explicit ShownWindow(Rect content = windowtest::rect(100, 100, 400, 500),
                         WindowClass windowClass = kDocumentWindowClass,
                         WindowAttributes attributes = kWindowStandardDocumentAttributes)
        : OwnedWindow(windowClass, attributes, content) {
        EXPECT_EQ(InstallStandardEventHandler(GetWindowEventTarget(get())), noErr);
        ShowWindow(get());
    }
    HIViewRef content() const { return windowtest::contentViewOf(get()); }
};

// Records, in order, "hilite <part>", "hit <part>", "click" and "text <characters>" for what
// reaches the view itself.
class RecordingButton {
public:
    RecordingButton(HIViewRef parent, HIRect frame) : view_(viewtest::addView(parent, frame)) {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassControl, kEventControlHitTest},
            {kEventClassControl, kEventControlHiliteChanged},
            {kEventClassControl, kEventControlHit},
            {kEventClassControl, kEventControlSetFocusPart},
            {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
        };
        InstallEventHandler(HIObjectGetEventTarget(view_), &handle, std::size(kTypes), kTypes, this,
                            nullptr);
    }

    HIViewRef get() const { return view_; }
    operator HIViewRef() const { return view_; }
    const Sequence& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    UInt32 hitModifiers() const { return hitModifiers_; }
    // The raw key event that text input arrived with had a character code of this value.
    char keyOfLastText() const { return keyOfLastText_; }

    // Answers a focus request by taking the focus, as a text field does.
    bool takesFocus = false;

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        return static_cast<RecordingButton*>(userData)->handle(event);
    }

    OSStatus handle(EventRef event) {
        switch (GetEventKind(event)) {
            case kEventControlHitTest:
                return answerHitTest(event);
            case kEventControlHiliteChanged:
                seen_.push_back("hilite " + std::to_string(GetControlHilite(view_)));
                return noErr;
            case kEventControlHit: {
                ControlPartCode part = kControlNoPart;
                GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr,
                                  sizeof part, nullptr, &part);
                GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr,
                                  sizeof hitModifiers_, nullptr, &hitModifiers_);
                seen_.push_back("hit " + std::to_string(part));
                return noErr;
            }
            case kEventControlSetFocusPart:
                return answerFocus(event);
            default:
                return recordText(event);
        }
    }

    OSStatus answerHitTest(EventRef event) {
        HIPoint where{};
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where,
                          nullptr, &where);
        HIRect bounds{};
        HIViewGetBounds(view_, &bounds);
        bool inside = where.x >= 0 && where.y >= 0 && where.x < bounds.size.width &&
                      where.y < bounds.size.height;
        ControlPartCode part = inside ? kButtonPart : ControlPartCode{kControlNoPart};
        SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof part, &part);
        return noErr;
    }

    // One part: stepping on from it leaves the view.
    OSStatus answerFocus(EventRef event) {
        ControlPartCode part = kControlNoPart;
        GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part,
                          nullptr, &part);
        bool stepping = part == kControlFocusNextPart || part == kControlFocusPrevPart;
        focused_ = takesFocus && part != kControlFocusNoPart && !(stepping && focused_);
        ControlPartCode taken =
            focused_ ? ControlPartCode{kControlEditTextPart} : ControlPartCode{kControlFocusNoPart};
        SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof taken, &taken);
        return noErr;
    }

    OSStatus recordText(EventRef event) {
        ByteCount size = 0;
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size,
                          nullptr);
        std::u16string text(size / sizeof(UniChar), u'\0');
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size,
                          nullptr, text.data());
        EventRef key = nullptr;
        GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr,
                          sizeof(EventRef), nullptr, &key);
        keyOfLastText_ = 0;
        if (key) {
            GetEventParameter(key, kEventParamKeyMacCharCodes, typeChar, nullptr,
                              sizeof keyOfLastText_, nullptr, &keyOfLastText_);
        }
        std::string narrow;
        for (UniChar unit : text) narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
        seen_.push_back("text " + narrow);
        return noErr;
    }

    HIViewRef view_;
    Sequence seen_;
    UInt32 hitModifiers_ = 0;
    char keyOfLastText_ = 0;
    bool focused_ = false;
};

inline Point point(int h, int v) {
    return Point{.v = static_cast<short>(v), .h = static_cast<short>(h)};
}

// Each test gets a virtual clock and must leave nothing behind, and runs as an application does;
// a fresh script comes from the listener every test runs with.
class InputTest : public eventtest::EventsTest {
    RunningApplication application_;
};

}  // namespace inputtest
