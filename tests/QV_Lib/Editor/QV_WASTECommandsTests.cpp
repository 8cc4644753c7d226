// The editor's commands as a person gives them, from the Edit menu's keys and items: cut, copy
// and paste between two editors and between an editor and text fields through the process's
// clipboard, selecting all and nothing, clearing, which items are enabled in which state, and
// what passes on to the next handler.

#include <memory>
#include <string>

#include "QV_Lib/Controls/QV_TextField.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using editortest::kSun;
using editortest::Selection;
using editortest::TestEditor;

class EditorCommandsTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
        installEditMenu();
    }

    TestEditor& twoEditorsFirst() {
        TestEditor& first = makeEditor(CGRectMake(10, 10, 300, 100));
        makeEditor(CGRectMake(10, 150, 300, 100));
        first.WxUseSpecChar(true);
        editor(1).WxUseSpecChar(true);
        return first;
    }
    static OSStatus command(UInt32 id) {
        HICommand given{.attributes = 0, .commandID = id, .menu = {}};
        return ProcessHICommand(&given);
    }
};

TEST_F(EditorCommandsTest, CutCopyAndPasteCarryTextWithPictogramsBetweenTwoEditors) {
    TestEditor& first = twoEditorsFirst();
    TestEditor& second = editor(1);
    const std::string memo = sjis("電話") + kSun + sjis("番号");
    first.WxSetText(memo.c_str(), 0, true, true);
    clickView(view(0).GetControl());
    pressKey(editortest::kLeftArrowKey, cmdKey);
    pressKey(editortest::kRightArrowKey);
    pressKey(editortest::kRightArrowKey, shiftKey);
    pressKey(editortest::kRightArrowKey, shiftKey);
    EXPECT_EQ(selectionOf(first), (Selection{2, 6}));
    commandKey('C');
    clickView(view(1).GetControl());
    commandKey('V');
    commandKey('V');
    EXPECT_EQ(hex(textOf(second)), hex(sjis("話") + kSun + sjis("話") + kSun));
    clickView(view(0).GetControl());
    commandKey('A');
    commandKey('X');
    EXPECT_EQ(textOf(first), "");
    clickView(view(1).GetControl());
    commandKey('A');
    commandKey('V');
    EXPECT_EQ(hex(textOf(second)), hex(memo));
    commandKey('Z');
    EXPECT_EQ(hex(textOf(second)), hex(sjis("話") + kSun + sjis("話") + kSun));
    EXPECT_EQ(selectionOf(second), (Selection{0, 8})) << "what the paste replaced, selected";
    clickView(view(0).GetControl());
    commandKey('Z');
    EXPECT_EQ(hex(textOf(first)), hex(memo)) << "the cut undone";
}

// The fields take the clipboard's text through their validation: a telephone field keeps the
// half-width forms of what it allows, a field of every class keeps the pictogram.
TEST_F(EditorCommandsTest, CutCopyAndPasteCarryTextBetweenAnEditorAndTextFields) {
    TestEditor& e = makeEditor(CGRectMake(10, 10, 300, 100));
    e.WxUseSpecChar(true);
    const std::string memo = sjis("電話") + kSun + sjis("０９０－１２３４");
    e.WxSetText(memo.c_str(), 0, true, true);
    auto telephone = std::make_unique<QV_TextField>(
        edittexttest::makeField(window(), windowtest::rect(130, 10, 152, 300)));
    telephone->SetKeyFilter(kQVKeyTelephone);
    auto anything = std::make_unique<QV_TextField>(
        edittexttest::makeField(window(), windowtest::rect(170, 10, 192, 300)));
    anything->SetKeyFilter(kQVKeyDigits | kQVKeyTelephone | kQVKeyASCII | kQVKeyHalfKana |
                           kQVKeyDoubleByte);
    auto fieldText = [](QV_TextField& field) {
        std::string bytes;
        field.GetItemText(bytes);
        return bytes;
    };

    clickView(view().GetControl());
    commandKey('A');
    commandKey('C');
    clickView(telephone->GetControlRef());
    commandKey('V');
    EXPECT_EQ(fieldText(*telephone), "090-1234");
    clickView(anything->GetControlRef());
    commandKey('V');
    EXPECT_EQ(hex(fieldText(*anything)), hex(memo));

    commandKey('A');
    commandKey('X');
    EXPECT_EQ(fieldText(*anything), "") << "cut from the field";
    clickView(view().GetControl());
    commandKey('A');
    pressKey(editortest::kRightArrowKey);
    commandKey('V');
    EXPECT_EQ(hex(textOf(e)), hex(memo + memo)) << "the field's cut pasted after the text";

    clickView(telephone->GetControlRef());
    commandKey('A');
    commandKey('C');
    clickView(view().GetControl());
    commandKey('A');
    commandKey('V');
    EXPECT_EQ(textOf(e), "090-1234");
    commandKey('Z');
    EXPECT_EQ(hex(textOf(e)), hex(memo + memo));
}

TEST_F(EditorCommandsTest, TheItemsAreEnabledAsTheSelectionTheClipboardAndReadOnlyAllow) {
    TestEditor& e = makeEditor();
    e.WxSetText("abc", 0, true, true);
    clickView(view().GetControl());
    struct Case {
        const char* label;
        Selection selection;
        bool readOnly;
        bool clipboardText;
        bool cut, copy, clear, paste, selectAll, unselect;
    };
    const Case cases[] = {
        {"a caret", {1, 1}, false, false, false, false, false, false, true, false},
        {"a selection", {0, 2}, false, true, true, true, true, true, true, true},
        {"everything selected", {0, 3}, false, true, true, true, true, true, false, true},
        {"read-only", {0, 2}, true, true, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        ClearCurrentScrap();
        if (c.clipboardText) {
            ScrapRef scrap = nullptr;
            GetCurrentScrap(&scrap);
            PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 1, "x");
        }
        e.WxReadOnly(c.readOnly);
        e.WxSetSelection(c.selection.start, c.selection.end);
        lookAtEditMenu();
        EXPECT_EQ(itemEnabled(kHICommandCut), c.cut) << c.label;
        EXPECT_EQ(itemEnabled(kHICommandCopy), c.copy) << c.label;
        EXPECT_EQ(itemEnabled(kHICommandClear), c.clear) << c.label;
        EXPECT_EQ(itemEnabled(kHICommandPaste), c.paste) << c.label;
        EXPECT_EQ(itemEnabled(kHICommandSelectAll), c.selectAll) << c.label;
        EXPECT_EQ(itemEnabled(editortest::kCommandUnselectAll), c.unselect) << c.label;
        EXPECT_EQ(itemEnabled(editortest::kCommandCheckCharacters), c.unselect) << c.label;
    }
}

TEST_F(EditorCommandsTest, SelectingNothingClearingAndOtherCommands) {
    TestEditor& e = makeEditor();
    e.WxSetText("abcd", 0, true, true);
    clickView(view().GetControl());
    for (UInt32 unselect : {editortest::kCommandUnselectAll, editortest::kCommandCheckCharacters}) {
        e.WxSetSelection(1, 3);
        EXPECT_EQ(command(unselect), noErr);
        EXPECT_EQ(selectionOf(e), (Selection{0, 0}));
    }
    e.WxSetSelection(1, 3);
    EXPECT_EQ(command(kHICommandClear), noErr);
    EXPECT_EQ(textOf(e), "ad");
    EXPECT_EQ(command(kHICommandUndo), noErr);
    EXPECT_EQ(textOf(e), "abcd") << "clearing is a step to undo";
    EXPECT_EQ(command(kHICommandAbout), eventNotHandledErr) << "not the editor's to answer";
    EXPECT_EQ(command(kHICommandSelectAll), noErr);
    EXPECT_EQ(selectionOf(e), (Selection{0, 4}));
}

}  // namespace
