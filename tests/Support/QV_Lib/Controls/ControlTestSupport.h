#pragma once
// Shared pieces of the framework's control tests: a shown window of a running application with
// an Edit menu whose Command keys paste and select, a clipboard standing in for the process's
// one, and fields made in the window, each test leaving nothing behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace controltest {

inline constexpr qvplat::Key kPasteKey{'v', 9};
inline constexpr qvplat::Key kSelectAllKey{'a', 0};

class ControlInputTest : public menutest::MenusTest {
protected:
    ControlInputTest() {
        MenuRef edit = *edit_;
        SetItemCmd(edit, menutest::appendItem(edit, "Paste", kHICommandPaste), 'V');
        SetItemCmd(edit, menutest::appendItem(edit, "Select All", kHICommandSelectAll), 'A');
        InsertMenu(edit, 0);
    }

    void TearDown() override {
        shown_.reset();
        clipboard_.reset();
        ClearMenuBar();
        edit_.reset();
        menutest::MenusTest::TearDown();
    }

    // A field of the window with the keyboard focus.
    ControlRef focusedField(Boolean password = false) {
        ControlRef field = edittexttest::makeField(window, windowtest::rect(20, 20, 42, 260), "",
                                                   kControlKindEditUnicodeText, password);
        SetKeyboardFocus(window, field, kControlEditTextPart);
        return field;
    }

    // Pastes the UTF-8 text as a person does: Command-V with the text on the clipboard.
    void paste(const char* utf8) {
        clipboard_->putUTF8(utf8);
        pressKey(kPasteKey, cmdKey);
    }

private:
    RunningApplication application_;
    std::unique_ptr<menutest::ScopedMenu> edit_ = std::make_unique<menutest::ScopedMenu>(129);
    std::unique_ptr<edittexttest::TestClipboard> clipboard_ =
        std::make_unique<edittexttest::TestClipboard>();
    std::unique_ptr<inputtest::ShownWindow> shown_ = std::make_unique<inputtest::ShownWindow>();

protected:
    WindowRef window = shown_->get();
};

}  // namespace controltest
