// Edit text controls under a person's hands: clicks that take the focus and place the caret,
// typed keys through the key filter, single-line fields, inline input from the input method
// and the text it hands over to fields without it, and the edit commands with the clipboard;
// the validation procedure after every change that bypassed the keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/MenuCommands.h"
#include "Platform/HIToolbox/Scrap.h"
#include "Platform/Memory/MacMemory.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using edittexttest::makeField;
using edittexttest::select;
using edittexttest::selectionOf;
using edittexttest::setProcedure;
using edittexttest::textOf;
using inputtest::point;
using inputtest::ShownWindow;
using windowtest::rect;

// What the field's procedures saw, in order: "filter <key code> <char code> <modifiers>",
// "validate <text>" and "update <start> <end>".
struct ProcedureLog {
    static inline ProcedureLog* current = nullptr;
    ProcedureLog() { current = this; }
    ~ProcedureLog() { current = nullptr; }

    std::vector<std::string> seen;
    // Characters the filter blocks.
    std::string blocked;

    static ControlKeyFilterResult filter(ControlRef, SInt16* keyCode, SInt16* charCode,
                                         EventModifiers* modifiers) {
        current->seen.push_back("filter " + std::to_string(*keyCode) + " " +
                                std::to_string(*charCode) + " " + std::to_string(*modifiers));
        if (*charCode == '1') *charCode = '!';  // a filter may change the character
        return current->blocked.find(static_cast<char>(*charCode)) == std::string::npos
                   ? kControlKeyFilterPassKey
                   : kControlKeyFilterBlockKey;
    }
    static void validate(ControlRef field) { current->seen.push_back("validate " + textOf(field)); }
    static Boolean update(UniCharArrayHandle text, UniCharCount length, UniCharArrayOffset start,
                          UniCharArrayOffset end, void* field) {
        EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(text)),
                  static_cast<Size>(length * sizeof(UniChar)));
        auto offset = [](UniCharArrayOffset at) {
            return at == kNoActiveInputArea ? std::string("-1") : std::to_string(at);
        };
        current->seen.push_back("update " + offset(start) + " " + offset(end) + " " +
                                textOf(static_cast<ControlRef>(field)));
        return true;
    }

    void install(ControlRef field) {
        setProcedure(field, kControlEditTextKeyFilterTag, NewControlKeyFilterUPP(&filter));
        setProcedure(field, kControlEditTextValidationProcTag,
                     NewControlEditTextValidationUPP(&validate));
        setProcedure(field, kControlEditUnicodeTextPostUpdateProcTag,
                     NewEditUnicodePostUpdateUPP(&update));
    }
};

class EditTextInputTest : public menutest::MenusTest {
protected:
    ControlRef focusedField(const char* utf8 = "", OSType kind = kControlKindEditUnicodeText) {
        ControlRef field = makeField(window, rect(20, 20, 42, 220), utf8, kind);
        SetKeyboardFocus(window, field, kControlEditTextPart);
        return field;
    }

    void TearDown() override {
        shown_.reset();
        menutest::MenusTest::TearDown();
    }

    RunningApplication application_;
    std::unique_ptr<ShownWindow> shown_ = std::make_unique<ShownWindow>();
    WindowRef window = shown_->get();
};

TEST_F(EditTextInputTest, AClickTakesTheFocusAndPutsTheCaretAtTheNearestCharacter) {
    ControlRef other = makeField(window, rect(60, 20, 82, 220), "other");
    ControlRef field = makeField(window, rect(20, 20, 42, 220), "abc");
    SetKeyboardFocus(window, other, kControlEditTextPart);
    Point center = screenCenterOf(field);
    clickAt(point(center.h + 90, center.v));  // far right of the text
    ControlRef focus = nullptr;
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, field);
    EXPECT_FALSE(qvplat::EditText::of(other)->focused) << "the other field lost the focus";
    typeKeys(u"d");
    EXPECT_EQ(textOf(field), "abcd");
    clickAt(point(center.h - 99, center.v));  // the field's left edge
    typeKeys(u"z");
    EXPECT_EQ(textOf(field), "zabcd");
    EXPECT_EQ(textOf(other), "other");
}

TEST_F(EditTextInputTest, TypedKeysEditAndMoveByWholeCharacters) {
    ControlRef field = focusedField("a漢字b");
    const struct {
        const char* label;
        qvplat::Key key;
        UInt32 modifiers;
        const char* text;
        SInt16 start, end;
    } steps[] = {
        {"Backspace at the end", qvplat::kBackspaceKey, 0, "a漢字", 5, 5},
        {"Backspace takes a kanji whole", qvplat::kBackspaceKey, 0, "a漢", 3, 3},
        {"left over a kanji", qvplat::kLeftArrowKey, 0, "a漢", 1, 1},
        {"Shift-right selects it", qvplat::kRightArrowKey, shiftKey, "a漢", 1, 3},
        {"forward delete takes the selection", qvplat::kForwardDeleteKey, 0, "a", 1, 1},
        {"up goes to the start", qvplat::kUpArrowKey, 0, "a", 0, 0},
        {"down goes to the end", qvplat::kDownArrowKey, 0, "a", 1, 1},
    };
    for (const auto& step : steps) {
        pressKey(step.key, step.modifiers);
        EXPECT_EQ(hex(textOf(field)), hex(sjis(step.text))) << step.label;
        EXPECT_EQ(selectionOf(field).selStart, step.start) << step.label;
        EXPECT_EQ(selectionOf(field).selEnd, step.end) << step.label;
    }
    select(field, 0, 1);
    typeKeys(u"カ");
    EXPECT_EQ(hex(textOf(field)), hex(sjis("カ"))) << "a typed character replaces the selection";
}

TEST_F(EditTextInputTest, TheKeyFilterSeesEveryTypedCharacterAndMayBlockOrChangeIt) {
    ControlRef field = focusedField();
    ProcedureLog log;
    log.install(field);
    log.blocked = "x";
    typeKeys(u"ax1ｱア");
    pressKey(qvplat::kBackspaceKey, shiftKey);
    EXPECT_EQ(hex(textOf(field)), hex(sjis("a!ｱ")));
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"filter 0 97 0", "filter 0 120 0", "filter 0 49 0",
                                        "filter 0 177 0",  // a half-width katakana is its one byte
                                        "filter 0 131 0",  // a two-byte character is its first byte
                                        "filter 51 8 512"}))
        << "typed keys are not validated";
}

TEST_F(EditTextInputTest, ReturnIsALineInAMultiLineFieldAndLeftToOthersInASingleLineOne) {
    ControlRef field = focusedField("a");
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(textOf(field), "a\r");
    edittexttest::setFlag(field, kControlEditTextSingleLineTag, true);
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "window text", eventtest::CallNext::No,
                     eventNotHandledErr,
                     {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}});
    pressKey(qvplat::kReturnKey);
    pressKey(qvplat::kEnterKey);
    EXPECT_EQ(textOf(field), "a\r");
    EXPECT_EQ(recorder.sequence(), (eventtest::Sequence{"window text", "window text"}))
        << "the keys went on up to the window";
}

TEST_F(EditTextInputTest, TabbingInSelectsAllTheTextAndTabbingOnLeavesTheField) {
    ControlRef first = makeField(window, rect(20, 20, 42, 220), "一番");
    ControlRef second = makeField(window, rect(60, 20, 82, 220), "second");
    pressKey(qvplat::kTabKey);
    ControlRef focus = nullptr;
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, first);
    EXPECT_EQ(selectionOf(first).selEnd, 4);
    pressKey(qvplat::kTabKey);
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, second);
    EXPECT_EQ(selectionOf(second).selStart, 0);
    EXPECT_EQ(selectionOf(second).selEnd, 6);
}

TEST_F(EditTextInputTest, InlineInputComposesInTheFieldAndIsValidatedOnceConfirmed) {
    ControlRef field = focusedField("TEL:");
    ProcedureLog log;
    log.install(field);
    qvplat::ScriptedInput::the().compose(u"でん");
    playScript();
    const qvplat::EditText& record = *qvplat::EditText::of(field);
    ASSERT_TRUE(record.composing());
    EXPECT_EQ(record.inputArea().start, 4u);
    EXPECT_EQ(record.inputArea().end, 6u);
    ASSERT_EQ(record.inputParts().size(), 1u);
    EXPECT_EQ(record.inputParts()[0].hiliteStyle, kSelectedRawText);
    enterWithInputMethod(u"でんわ", u"電話");
    EXPECT_FALSE(record.composing());
    EXPECT_EQ(hex(textOf(field)), hex(sjis("TEL:電話")));
    EXPECT_EQ(selectionOf(field).selStart, 8) << "the caret follows the confirmed text";
    EXPECT_EQ(log.seen, (std::vector<std::string>{
                            "update 4 6 " + sjis("TEL:でん"), "update 4 5 " + sjis("TEL:で"),
                            "update 4 6 " + sjis("TEL:でん"), "update 4 7 " + sjis("TEL:でんわ"),
                            "update 4 6 " + sjis("TEL:電話"), "update -1 -1 " + sjis("TEL:電話"),
                            "validate " + sjis("TEL:電話")}))
        << "inline input passes no key filter";
}

TEST_F(EditTextInputTest, AFieldWithoutInlineInputGetsTheConfirmedTextHandedOver) {
    ControlRef field = focusedField("", kControlKindEditText);
    ProcedureLog log;
    log.install(field);
    qvplat::ScriptedInput::the().compose(u"０３");
    playScript();
    EXPECT_EQ(textOf(field), "") << "the input method composes in its own window";
    enterWithInputMethod(u"０３");
    EXPECT_EQ(hex(textOf(field)), hex(sjis("０３")));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"validate " + sjis("０３")}));
}

TEST_F(EditTextInputTest, EditCommandsGoThroughTheClipboardAndPastesAreValidated) {
    edittexttest::TestClipboard clipboard;
    menutest::ScopedMenu edit(129);
    for (auto [text, command, key] :
         {std::tuple{"Cut", kHICommandCut, 'X'}, std::tuple{"Copy", kHICommandCopy, 'C'},
          std::tuple{"Paste", kHICommandPaste, 'V'},
          std::tuple{"Select All", kHICommandSelectAll, 'A'}}) {
        SetItemCmd(edit, menutest::appendItem(edit, text, command), key);
    }
    InsertMenu(edit, 0);
    ControlRef field = focusedField("電話番号");
    ProcedureLog log;
    log.install(field);
    select(field, 0, 4);
    pressKey(qvplat::Key{'c', 8}, cmdKey);
    EXPECT_EQ(clipboard.utf8(), "電話");
    select(field, 8, 8);
    pressKey(qvplat::Key{'v', 9}, cmdKey);
    pressKey(qvplat::Key{'a', 0}, cmdKey);
    pressKey(qvplat::Key{'x', 7}, cmdKey);
    EXPECT_EQ(textOf(field), "");
    EXPECT_EQ(clipboard.utf8(), "電話番号電話");
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"validate " + sjis("電話番号電話"), "validate "}));

    qvplat::updateMenuCommandStatus(edit);
    EXPECT_FALSE(IsMenuItemEnabled(edit, 1)) << "nothing selected to cut";
    EXPECT_TRUE(IsMenuItemEnabled(edit, 3)) << "the clipboard has text to paste";
}

TEST_F(EditTextInputTest, APasswordFieldCopiesNothingOutAndALockedFieldTakesNoEdits) {
    edittexttest::TestClipboard clipboard;
    ControlRef password =
        makeField(window, rect(20, 20, 42, 220), "secret", kControlKindEditUnicodeText, true);
    SetKeyboardFocus(window, password, kControlEditTextPart);
    select(password, 0, 6);
    menutest::ScopedMenu edit(129);
    menutest::appendItem(edit, "Copy", kHICommandCopy);
    qvplat::updateMenuCommandStatus(edit);
    EXPECT_FALSE(IsMenuItemEnabled(edit, 1));

    edittexttest::setFlag(password, kControlEditTextLockedTag, true);
    typeKeys(u"xyz");
    enterWithInputMethod(u"あ");
    EXPECT_EQ(textOf(password), "secret");
}

TEST_F(EditTextInputTest, WithoutATestClipboardTheEditCommandsUseTheProcesssScrap) {
    menutest::ScopedMenu edit(129);
    SetItemCmd(edit, menutest::appendItem(edit, "Copy", kHICommandCopy), 'C');
    SetItemCmd(edit, menutest::appendItem(edit, "Paste", kHICommandPaste), 'V');
    InsertMenu(edit, 0);
    ScrapRef scrap = nullptr;
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    const std::string shiftJIS = sjis("０３電話");
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone,
                             static_cast<Size>(shiftJIS.size()), shiftJIS.data()),
              noErr);
    ControlRef field = focusedField("TEL:");
    select(field, 4, 4);
    pressKey(qvplat::Key{'v', 9}, cmdKey);
    EXPECT_EQ(hex(textOf(field)), hex(sjis("TEL:０３電話"))) << "pasted from the Shift-JIS flavour";

    select(field, 0, 4);
    pressKey(qvplat::Key{'c', 8}, cmdKey);
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    char copied[16] = {};
    Size size = sizeof copied;
    ASSERT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, copied), noErr);
    EXPECT_EQ(std::string(copied, static_cast<std::size_t>(size)), "TEL:")
        << "the copy reaches programs that ask for Shift-JIS";
}

}  // namespace
