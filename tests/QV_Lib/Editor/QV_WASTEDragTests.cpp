// Dragging an editor's selection as a person does it, pressed on the selected text, moved and
// released: within one editor the text moves (pictograms whole), into an editor of another
// window it is copied, onto a text field it goes in through the field's validation, a field's
// selection is copied into an editor, and an editor that cannot take it leaves everything as
// it was.

#include <memory>
#include <string>

#include "QV_Lib/Controls/QV_TextField.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using editortest::kSun;
using editortest::Selection;
using editortest::TestEditor;
using qvplat::ScriptedInput;

class EditorDragTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
        installEditMenu();
        SetAutomaticControlDragTrackingEnabledForWindow(window(), true);
    }
    void TearDown() override {
        for (HIViewRef view : views_) DisposeControl(view);
        views_.clear();
        other_.reset();
        EditorTest::TearDown();
    }

    // An editor with pictograms on at (10, 10) of the content, no margins, holding the text.
    TestEditor& pictogramEditor(const std::string& text, HIViewRef content = nullptr) {
        TestEditor& e =
            makeEditor(CGRectMake(10, 10, 300, 60), {.marginH = 0, .marginV = 0}, content);
        e.WxUseSpecChar(true);
        e.WxSetText(text.c_str(), 0, true, true);
        return e;
    }
    // The screen point in the middle of the first line, `x` pixels into the text, of an editor
    // at (10, 10) of a window whose content is at `origin`.
    Point inText(int x, Point origin = onScreen(0, 0)) {
        return inputtest::point(origin.h + 10 + x, origin.v + 10 + lineHeight() / 2);
    }
    // Presses at `from`, moves on the way and to `to`, and releases there.
    static void drag(Point from, Point to) {
        ScriptedInput& input = ScriptedInput::the();
        input.mouseDown(from);
        input.mouseDrag(inputtest::point((from.h + to.h) / 2, (from.v + to.v) / 2 + 1));
        input.mouseDrag(to);
        input.mouseUp(to);
        playScript();
    }

    std::unique_ptr<inputtest::ShownWindow> other_;
};

TEST_F(EditorDragTest, WithinOneEditorTheSelectionMovesWithItsPictogramsWhole) {
    const std::string memo = sjis("電話") + kSun + sjis("番号");
    TestEditor& e = pictogramEditor(memo);
    clickView(view().GetControl());
    e.WxSetSelection(4, 8);
    const int sunMiddle = widthOf(sjis("電話")) + pictogramWidth() / 2;
    drag(inText(sunMiddle), inText(1));
    EXPECT_EQ(hex(textOf(e)), hex(kSun + sjis("番電話号")));
    EXPECT_EQ(selectionOf(e), (Selection{0, 4}));
    commandKey('Z');
    EXPECT_EQ(hex(textOf(e)), hex(memo));
}

TEST_F(EditorDragTest, IntoAnEditorOfAnotherWindowTheSelectionIsCopied) {
    TestEditor& source = pictogramEditor(sjis("電話") + kSun);
    other_ = std::make_unique<inputtest::ShownWindow>(windowtest::rect(500, 100, 700, 500));
    SetAutomaticControlDragTrackingEnabledForWindow(other_->get(), true);
    TestEditor& target = pictogramEditor("ab", other_->content());
    clickView(view(0).GetControl());
    source.WxSetSelection(2, 6);
    drag(inText(widthOf(sjis("電")) + 2), inText(widthOf("a"), inputtest::point(100, 500)));
    EXPECT_EQ(hex(textOf(target)), hex("a" + sjis("話") + kSun + "b"));
    EXPECT_EQ(selectionOf(target), (Selection{1, 5}));
    EXPECT_EQ(hex(textOf(source)), hex(sjis("電話") + kSun)) << "the source keeps its text";
    EXPECT_EQ(selectionOf(source), (Selection{2, 6}));
}

TEST_F(EditorDragTest, OntoATextFieldTheTextGoesThroughTheFieldsValidation) {
    TestEditor& e = pictogramEditor(sjis("電話") + kSun + sjis("０９０－１２３４"));
    auto telephone = std::make_unique<QV_TextField>(
        edittexttest::makeField(window(), windowtest::rect(100, 10, 122, 300), "tel "));
    telephone->SetKeyFilter(kQVKeyTelephone | kQVKeyASCII);
    clickView(view().GetControl());
    e.WxSetSelection(0, e.WxGetLength());
    drag(inText(widthOf(sjis("電話")) + 2), onScreen(200, 111));
    std::string field;
    telephone->GetItemText(field);
    EXPECT_EQ(field, "tel 090-1234") << "made half-width, the kanji and the pictogram dropped";
    EXPECT_EQ(hex(textOf(e)), hex(sjis("電話") + kSun + sjis("０９０－１２３４")));
}

TEST_F(EditorDragTest, FromATextFieldItsSelectionIsCopiedIntoAnEditor) {
    TestEditor& e = pictogramEditor("ab");
    auto memo = std::make_unique<QV_TextField>(
        edittexttest::makeField(window(), windowtest::rect(100, 10, 122, 300)));
    const std::string text = sjis("晴れ") + kSun;
    memo->SetItemText(text.c_str());
    clickView(memo->GetControlRef());
    edittexttest::select(memo->GetControlRef(), 0, 6);
    drag(onScreen(20, 111), inText(widthOf("a")));
    EXPECT_EQ(hex(textOf(e)), hex("a" + text + "b")) << "the pictogram came through 'utxt'";
    EXPECT_EQ(selectionOf(e), (Selection{1, 7}));
    std::string kept;
    memo->GetItemText(kept);
    EXPECT_EQ(hex(kept), hex(text));
    drag(onScreen(20, 111), onScreen(200, 111));
    memo->GetItemText(kept);
    EXPECT_EQ(hex(kept), hex(text)) << "the field takes no drop of its own drag";
}

// An editor set up again over another control takes the drags over that one.
TEST_F(EditorDragTest, SetUpAgainOverAnotherControlTheEditorTakesItsDrags) {
    TestEditor& source = pictogramEditor("drag");
    editortest::EditorView& moved = addEditorView(CGRectMake(10, 100, 300, 60));
    TestEditor& target = makeEditor(CGRectMake(10, 200, 300, 60), {.marginH = 0, .marginV = 0});
    target.WxSetup(window(), moved.GetControl(), 0, 0, false);
    clickView(view(0).GetControl());
    source.WxSetSelection(0, 4);
    drag(inText(widthOf("d")), onScreen(40, 110 + lineHeight() / 2));
    EXPECT_EQ(textOf(target), "drag");
}

TEST_F(EditorDragTest, AReadOnlyEditorTakesNoDrop) {
    TestEditor& source = pictogramEditor("move me");
    TestEditor& fixed = makeEditor(CGRectMake(10, 100, 300, 60), {.marginH = 0, .marginV = 0});
    fixed.WxSetText("fixed", 0, true, true);
    fixed.WxReadOnly(true);
    clickView(view(0).GetControl());
    source.WxSetSelection(0, 4);
    drag(inText(widthOf("mo")), onScreen(40, 110 + lineHeight() / 2));
    EXPECT_EQ(textOf(fixed), "fixed");
    EXPECT_EQ(textOf(source), "move me");
}

}  // namespace
