#pragma once
// Shared pieces of the edit text tests: fields made in a window, their text and selection read
// as Mac Japanese bytes, and a clipboard standing in for the process's one.

#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/EditTextClipboard.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/ShiftJISText.h"

namespace edittexttest {

// A shown field of the window (its content view owns it) holding the UTF-8 text.
inline ControlRef makeField(WindowRef window, Rect bounds, const char* utf8 = "",
                            OSType kind = kControlKindEditUnicodeText, Boolean password = false) {
    ControlRef field = nullptr;
    CFStringRef text = qvplat::String::fromUTF8(utf8);
    if (kind == kControlKindEditText) {
        EXPECT_EQ(CreateEditTextControl(window, &bounds, text, password, false, nullptr, &field),
                  noErr);
    } else {
        EXPECT_EQ(CreateEditUnicodeTextControl(window, &bounds, text, password, nullptr, &field),
                  noErr);
    }
    CFRelease(text);
    return field;
}

// The text as Mac Japanese bytes.
inline std::string textOf(ControlRef field) {
    Size size = 0;
    EXPECT_EQ(GetControlDataSize(field, kControlEditTextPart, kControlEditTextTextTag, &size),
              noErr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) {
        GetControlData(field, kControlEditTextPart, kControlEditTextTextTag, size, bytes.data(),
                       nullptr);
    }
    return bytes;
}

inline void setText(ControlRef field, const std::string& bytes) {
    EXPECT_EQ(SetControlData(field, kControlEditTextPart, kControlEditTextTextTag,
                             static_cast<Size>(bytes.size()), bytes.data()),
              noErr);
}

inline ControlEditTextSelectionRec selectionOf(ControlRef field) {
    ControlEditTextSelectionRec selection{-9, -9};
    EXPECT_EQ(GetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag,
                             sizeof selection, &selection, nullptr),
              noErr);
    return selection;
}

inline void select(ControlRef field, SInt16 start, SInt16 end) {
    ControlEditTextSelectionRec selection{start, end};
    EXPECT_EQ(SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag,
                             sizeof selection, &selection),
              noErr);
}

template <class Procedure>
void setProcedure(ControlRef field, OSType tag, Procedure procedure) {
    EXPECT_EQ(SetControlData(field, kControlEditTextPart, tag, sizeof procedure, &procedure),
              noErr);
}

inline void setFlag(ControlRef field, OSType tag, Boolean on) {
    EXPECT_EQ(SetControlData(field, kControlEditTextPart, tag, sizeof on, &on), noErr);
}

// The process's clipboard while it lives, in place of the Scrap Manager's: one text, or none.
class TestClipboard final : public qvplat::EditTextClipboard {
public:
    TestClipboard() : previous_(connected()) { connect(this); }
    ~TestClipboard() {
        connect(previous_);
        if (text_) CFRelease(text_);
    }
    TestClipboard(const TestClipboard&) = delete;
    TestClipboard& operator=(const TestClipboard&) = delete;

    bool put(CFStringRef text) override {
        if (text_) CFRelease(text_);
        text_ = CFStringCreateCopy(nullptr, text);
        return true;
    }
    CFStringRef copyText() override { return text_ ? CFStringCreateCopy(nullptr, text_) : nullptr; }

    void putUTF8(const char* utf8) {
        CFStringRef text = qvplat::String::fromUTF8(utf8);
        put(text);
        CFRelease(text);
    }
    std::string utf8() const { return text_ ? qvplat::String::toUTF8(text_) : "(none)"; }

private:
    qvplat::EditTextClipboard* previous_;
    CFStringRef text_ = nullptr;
};

}  // namespace edittexttest
