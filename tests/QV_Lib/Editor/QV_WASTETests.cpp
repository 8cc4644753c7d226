// The editor in a window: its text and selection, a person's clicks, drags and keys reaching
// it through the event loop, what the drawing pass shows, its switches (read-only,
// auto-scroll, undo), its erasers, its geometry following the view, and the caret's timer.

#include <cstdint>
#include <functional>
#include <string>

#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using drawingtest::OwnedImage;
using drawingtest::pixelAt;
using editortest::Geometry;
using editortest::kTitleBar;
using editortest::Selection;
using editortest::TestEditor;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class EditorViewTest : public editortest::EditorTest {
protected:
    // The window's image, drawn by the window server's pass.
    cairo_surface_t* drawnWindow() {
        HIViewSetNeedsDisplay(HIViewGetRoot(window()), true);
        return qvplat::windowImage(window());
    }
};

TEST_F(EditorViewTest, TextGivenBeforeSetupIsThereOnceSetUpWithoutAnUndoStep) {
    editortest::EditorView& view = addEditorView(CGRectMake(10, 10, 240, 120));
    view.editor().WxSetText("abcdef", 3, true, true);
    view.editor().WxSetText(sjis("メモ").c_str(), 0, false, true);
    EXPECT_EQ(textOf(view.editor()), "") << "no engine yet";
    setUp(view);
    EXPECT_EQ(hex(textOf(view.editor())), hex("abc" + sjis("メモ")));
    EXPECT_EQ(selectionOf(view.editor()), (Selection{0, 0}));
    installEditMenu();
    clickView(view.GetControl());
    commandKey('Z');
    EXPECT_FALSE(itemEnabled(kHICommandUndo));
    EXPECT_EQ(hex(textOf(view.editor())), hex("abc" + sjis("メモ")));
}

TEST_F(EditorViewTest, NumbersAreTheTextsLeadingDecimal) {
    TestEditor& e = makeEditor();
    e.WxSetNumber(-42);
    EXPECT_EQ(textOf(e), "-42");
    EXPECT_EQ(e.WxGetNumber(), -42);
    struct Case {
        const char* text;
        int number;
    };
    for (const Case& c : {Case{"", 0}, Case{"x12", 0}, Case{" 7 apples", 7}, Case{"+15-3", 15}}) {
        e.WxSetText(c.text, 0, true, true);
        EXPECT_EQ(e.WxGetNumber(), c.number) << '"' << c.text << '"';
    }
}

TEST_F(EditorViewTest, ReplacingTextSelectsWhatWasPutEvenWhileReadOnly) {
    TestEditor& e = makeEditor();
    e.WxSetText("telephone", 0, true, true);
    e.WxReadOnly(true);
    e.WxReplaceText(4, 9, "gram");
    EXPECT_EQ(textOf(e), "telegram");
    EXPECT_EQ(selectionOf(e), (Selection{4, 8}));
    EXPECT_TRUE(e.WxIsReadOnly());
    e.WxSetText("!", 0, false, false);
    EXPECT_EQ(textOf(e), "tele!") << "inserted over the selection, read-only notwithstanding";
}

TEST_F(EditorViewTest, APersonTypesMovesAndDeletesThroughTheEventLoop) {
    TestEditor& e = makeEditor();
    clickView(view().GetControl());
    typeKeys(u"memo");
    typeKeys(u"帳");  // no one-byte character code: typed by the engine's inline input
    pressKey(editortest::kLeftArrowKey);
    pressKey(editortest::kLeftArrowKey);
    pressKey(editortest::kBackspaceKey);
    EXPECT_EQ(hex(textOf(e)), hex("meo" + sjis("帳")));
    EXPECT_EQ(selectionOf(e), (Selection{2, 2}));
    pressKey(editortest::kRightArrowKey);
    pressKey(editortest::kRightArrowKey, shiftKey);
    EXPECT_EQ(selectionOf(e), (Selection{3, 5})) << "shift extends by the whole character";
}

// The text starts at the view's top-left corner (10, 10) plus the margins (4, 4).
TEST_F(EditorViewTest, ClicksAndDragsSelectWhereThePersonPoints) {
    TestEditor& e = makeEditor();
    e.WxSetText("abcdef ghi", 0, true, true);
    const int left = 14;
    const int middle = 14 + lineHeight() / 2;
    clickAt(onScreen(left + widthOf("abc") + 1, middle));
    EXPECT_EQ(selectionOf(e), (Selection{3, 3}));
    dragMouse(onScreen(left + 1, middle), onScreen(left + widthOf("abcde") - 1, middle));
    EXPECT_EQ(selectionOf(e), (Selection{0, 5}));
    clickAt(onScreen(left + widthOf("ab"), middle), shiftKey);
    EXPECT_EQ(selectionOf(e), (Selection{0, 2})) << "shift-click moves the selection's end";
}

// The keys an editor leaves to others are passed on to the window, the menus' keys among them.
TEST_F(EditorViewTest, CommandArrowsReachTheEngineOtherCommandAndControlKeysDoNot) {
    TestEditor& e = makeEditor();
    e.WxSetText("one two", 0, true, true);
    clickView(view().GetControl());
    e.WxSetSelection(4, 4);
    eventtest::EventRecorder passed;
    passed.install(GetWindowEventTarget(window()), "passed on", eventtest::CallNext::Yes,
                   eventNotHandledErr, {{kEventClassKeyboard, kEventRawKeyDown}});
    struct Case {
        const char* label;
        qvplat::Key key;
        UInt32 modifiers;
        Selection after;
        bool passedOn;
    };
    const Case cases[] = {
        {"command-left", editortest::kLeftArrowKey, cmdKey, {0, 0}, false},
        {"command-b", {'b', 11}, cmdKey, {0, 0}, true},
        {"control-e", {'e', 14}, controlKey, {0, 0}, true},
        {"control-right", editortest::kRightArrowKey, controlKey, {0, 0}, true},
        {"command-right", editortest::kRightArrowKey, cmdKey, {7, 7}, false},
    };
    for (const Case& c : cases) {
        passed.clear();
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(selectionOf(e), c.after) << c.label;
        EXPECT_EQ(passed.sequence().size(), c.passedOn ? 1u : 0u) << c.label;
    }
    EXPECT_EQ(textOf(e), "one two") << "nothing was typed";
}

TEST_F(EditorViewTest, ReadOnlySwallowsKeysAndLeavesOnlyCopyingToTheClipboard) {
    installEditMenu();
    TestEditor& e = makeEditor();
    TestEditor& other = makeEditor(CGRectMake(10, 150, 240, 120));
    e.WxSetText("fixed text", 0, true, true);
    e.WxReadOnly(true);
    clickView(view(0).GetControl());
    e.WxSetSelection(0, 5);
    typeKeys(u"x");
    typeKeys(u"帳");
    pressKey(editortest::kBackspaceKey);
    pressKey(editortest::kRightArrowKey);
    inputMethod(u"か", 0);
    EXPECT_EQ(textOf(e), "fixed text");
    EXPECT_EQ(selectionOf(e), (Selection{0, 5})) << "not even the arrows move it";
    EXPECT_EQ(e.WxCut(), eventNotHandledErr);
    EXPECT_EQ(e.WxPaste(), eventNotHandledErr);
    commandKey('C');
    EXPECT_FALSE(itemEnabled(kHICommandCut));
    EXPECT_FALSE(itemEnabled(kHICommandClear));
    EXPECT_FALSE(itemEnabled(kHICommandPaste));
    EXPECT_TRUE(itemEnabled(kHICommandCopy));
    commandKey('X');
    EXPECT_EQ(textOf(e), "fixed text");
    clickView(view(1).GetControl());
    commandKey('V');
    EXPECT_EQ(textOf(other), "fixed") << "copy worked";
}

TEST_F(EditorViewTest, UndoAndRedoRestoreTextAndSelectionStepByStep) {
    installEditMenu();
    TestEditor& e = makeEditor();
    clickView(view().GetControl());
    typeKeys(u"memo");
    e.WxSetSelection(0, 2);
    pressKey(editortest::kBackspaceKey);
    commandKey('A');
    typeKeys(u"x");
    EXPECT_EQ(textOf(e), "x");
    struct Step {
        char key;
        const char* text;
        Selection selection;
    };
    const Step steps[] = {
        {'Z', "mo", {0, 2}},   {'Z', "memo", {0, 2}}, {'Z', "", {0, 0}},
        {'Y', "memo", {4, 4}}, {'Y', "mo", {0, 0}},   {'Y', "x", {1, 1}},
    };
    for (const Step& step : steps) {
        commandKey(step.key);
        EXPECT_EQ(textOf(e), step.text) << step.key << " to " << step.text;
        EXPECT_EQ(selectionOf(e), step.selection) << step.key << " to " << step.text;
    }
    commandKey('Y');
    EXPECT_FALSE(itemEnabled(kHICommandRedo)) << "nothing is left to redo";
    EXPECT_TRUE(itemEnabled(kHICommandUndo));
    EXPECT_EQ(textOf(e), "x");
}

TEST_F(EditorViewTest, WithoutUndoTheUndoCommandsPassToTheNextHandler) {
    installEditMenu();
    TestEditor& e = makeEditor();
    e.WxSetDoUndo(false);
    clickView(view().GetControl());
    typeKeys(u"ab");
    eventtest::EventRecorder window;
    window.install(GetWindowEventTarget(this->window()), "window", eventtest::CallNext::Yes);
    HICommand undo{.attributes = 0, .commandID = kHICommandUndo, .menu = {}};
    EXPECT_EQ(e.WxUpdateCommandStatus(undo), eventNotHandledErr);
    EXPECT_EQ(ProcessHICommand(&undo), eventNotHandledErr);
    EXPECT_EQ(window.sequence(), (eventtest::Sequence{"window"})) << "the command went on";
    EXPECT_EQ(textOf(e), "ab");
    e.WxSetDoUndo(true);
    typeKeys(u"c");
    EXPECT_EQ(ProcessHICommand(&undo), noErr);
    EXPECT_EQ(textOf(e), "ab");
}

TEST_F(EditorViewTest, LinesWrapAtTheViewWidthLessTheMarginsUnlessToldNotTo) {
    const std::string line = "the quick brown fox jumps over the lazy dog again and again";
    struct Case {
        const char* label;
        Geometry geometry;
    };
    for (const Case& c : {Case{"wrapping", {.marginH = 8, .marginV = 2}},
                          Case{"no-wrap", {.marginH = 8, .marginV = 2, .noWrap = true}}}) {
        SCOPED_TRACE(c.label);
        TestEditor& e = makeEditor(CGRectMake(10, 10, 160, 200), c.geometry);
        e.WxSetText(line.c_str(), 0, true, true);
        Point destination{};
        e.WxGetTextSize(&destination);
        Point real{};
        e.WxGetRealTextSize(&real);
        int top = 0;
        int bottom = 0;
        e.WxGetSelectionRangeY(0, e.WxGetLength(), &top, &bottom);
        if (c.geometry.noWrap) {
            EXPECT_EQ(destination.h, 32767 - 18);
            EXPECT_EQ(bottom - top, lineHeight()) << "one line";
            EXPECT_NEAR(real.h, 16 + widthOf(line), 1);
        } else {
            EXPECT_EQ(destination.h, 160 - 16);
            EXPECT_GT(bottom - top, 2 * lineHeight());
            EXPECT_LE(real.h, 160);
        }
        EXPECT_EQ(real.v, 4 + (bottom - top));
        DisposeControl(views_.back());
        views_.pop_back();
    }
}

TEST_F(EditorViewTest, TheTextFollowsTheViewsBoundsKeepingItsScrollPosition) {
    TestEditor& e = makeEditor(CGRectMake(10, 10, 100, 60));
    e.WxSetText("one two three four five six seven eight nine ten", 0, true, true);
    int top = 0;
    int narrow = 0;
    e.WxGetSelectionRangeY(0, e.WxGetLength(), &top, &narrow);
    e.WxScroll(0, -5);
    ASSERT_FALSE(e.scrolledTo.empty());
    EXPECT_EQ(e.scrolledTo.back(), (std::pair{0, 5}));
    const HIRect wider = CGRectMake(30, 20, 300, 60);
    HIViewSetFrame(view().GetControl(), &wider);
    int wide = 0;
    e.WxGetSelectionRangeY(0, e.WxGetLength(), &top, &wide);
    EXPECT_LT(wide, narrow) << "laid out again for the new width";
    Point destination{};
    e.WxGetTextSize(&destination);
    EXPECT_EQ(destination.h, 300 - 8);
    e.WxScroll(0, 0);
    EXPECT_EQ(e.scrolledTo.back(), (std::pair{0, 5})) << "still scrolled by 5";
}

TEST_F(EditorViewTest, MarginsWiderThanTheViewLeaveAnEmptyViewInsideIt) {
    struct Case {
        CGRect frame;
        LongRect view;  // top, left, bottom, right
    };
    const Case cases[] = {
        {CGRectMake(10, 20, 0, 0), {20, 10, 20, 10}},
        {CGRectMake(10, 20, 6, 120), {24, 13, 136, 13}},
        {CGRectMake(10, 20, 240, 5), {22, 14, 22, 246}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qvviewtest::rectText(c.frame));
        TestEditor& e = makeEditor(c.frame);
        const LongRect view = e.viewRect();
        EXPECT_EQ((std::vector<SInt32>{view.top, view.left, view.bottom, view.right}),
                  (std::vector<SInt32>{c.view.top, c.view.left, c.view.bottom, c.view.right}));
        const HIRect larger = CGRectMake(10, 20, 100, 60);
        HIViewSetFrame(views_.back(), &larger);
        const LongRect grown = e.viewRect();
        EXPECT_EQ((std::vector<SInt32>{grown.top, grown.left, grown.bottom, grown.right}),
                  (std::vector<SInt32>{24, 14, 76, 106}))
            << "the view follows once there is room";
    }
}

TEST_F(EditorViewTest, AutoScrollKeepsTheCaretInViewOnlyWhileOn) {
    for (bool autoScroll : {true, false}) {
        SCOPED_TRACE(autoScroll ? "auto-scroll" : "no auto-scroll");
        TestEditor& e = makeEditor(CGRectMake(10, 10, 200, 40));
        e.WxSetAutoScroll(autoScroll);
        clickView(views_.back());
        for (int line = 0; line < 6; ++line) pressKey(qvplat::kReturnKey);
        EXPECT_EQ(e.scrolledTo.empty(), !autoScroll);
        DisposeControl(views_.back());
        views_.pop_back();
    }
}

TEST_F(EditorViewTest, TheErasersPaintTheBackgroundTheyWereGiven) {
    TestEditor& e = makeEditor(CGRectMake(10, 10, 200, 80), {.marginH = 6, .marginV = 6});
    const RGBColor pink{0xFFFF, 0x8000, 0x8000};
    struct Case {
        const char* label;
        std::function<bool()> choose;
        std::uint32_t pixel;
    };
    const Case cases[] = {
        {"colour", [&] { return e.WxSetEraseRGBColor(&pink); }, 0xFFFF8080},
        {"placard", [&] { return e.WxSetErasePlacard(); }, 0xFFECECEC},
        {"white", [&] { return e.WxSetEraseRGBColor(nullptr); }, kWhite},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.choose()) << c.label;
        OwnedImage image(drawnWindow());
        EXPECT_EQ(pixelAt(image.get(), 100, kTitleBar + 60), c.pixel) << c.label << ": text area";
        EXPECT_EQ(pixelAt(image.get(), 12, kTitleBar + 50), c.pixel) << c.label << ": margin";
        EXPECT_EQ(pixelAt(image.get(), 250, kTitleBar + 50), kWhite) << c.label << ": outside";
    }
}

TEST_F(EditorViewTest, TheCaretBlinksOnTheLoopsClockWhileTheEditorIsActiveAndEditable) {
    TestEditor& e = makeEditor();
    clickView(view().GetControl());
    const int caretH = 14;
    const int caretV = kTitleBar + 14 + 2;
    auto caretShown = [&] {
        OwnedImage image(qvplat::windowImage(window()));
        return pixelAt(image.get(), caretH, caretV) != kWhite;
    };
    EXPECT_TRUE(caretShown());
    runLoop(GetCaretTime() / 60.0);
    EXPECT_FALSE(caretShown());
    runLoop(GetCaretTime() / 60.0);
    EXPECT_TRUE(caretShown());
    e.WxReadOnly(true);
    runLoop(GetCaretTime() / 60.0);
    EXPECT_TRUE(caretShown()) << "a read-only editor does not blink";
}

}  // namespace
