// A person's presses on an editor's view: a click places the caret, shift extends, double
// and triple clicks take words and lines, a drag extends by the click's unit, and a drag
// held below the view scrolls the text with it.

#include "Platform/Graphics/TextDrawing.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"
#include "Support/ScriptedUser.h"

namespace {

using enginetest::Selection;
using qvplat::ScriptedInput;

class ClicksTest : public enginetest::EngineWindow {
protected:
    void SetUp() override { makeEngine(); }
};

TEST_F(ClicksTest, AClickPlacesTheCaretAndAShiftClickExtendsFromIt) {
    setText("one two three");
    clickAt(at(4));
    EXPECT_EQ(selection(), (Selection{4, 4}));
    clickAt(at(9), shiftKey);
    EXPECT_EQ(selection(), (Selection{4, 9}));
    clickAt(at(1), shiftKey);
    EXPECT_EQ(selection(), (Selection{1, 4})) << "the caret's place stays the anchor";
}

TEST_F(ClicksTest, DoubleAndTripleClicksTakeAWordAndALine) {
    setText(sjis("メモを書く") + " word here\rnext");
    const long word = static_cast<long>(sjis("メモを書く ").size());
    ScriptedInput& input = ScriptedInput::the();
    input.click(at(word + 1));
    input.click(at(word + 1));
    playScript();
    EXPECT_EQ(selection(), (Selection{word, word + 4}));
    input.click(at(word + 1));
    playScript();
    EXPECT_EQ(selection(), (Selection{0, word + 10})) << "the line with its return";
}

// A press in the right half of a word's last letter names the letter before the offset it
// lands on, when the press is made and when the mouse is released alike.
TEST_F(ClicksTest, ADoubleClickOnAWordsLastLetterTakesThatWordAlone) {
    setText("one two");
    Point lastLetter = at(2);
    lastLetter.h = static_cast<short>(lastLetter.h + TextWidth("e", 0, 1) - 3);
    ScriptedInput& input = ScriptedInput::the();
    input.click(lastLetter);
    input.click(lastLetter);
    playScript();
    EXPECT_EQ(selection(), (Selection{0, 3}));
}

TEST_F(ClicksTest, ClicksFarApartInTimeAreSingleClicks) {
    setText("one two");
    clickAt(at(5));
    clock().advance(1.0);
    clickAt(at(5));
    EXPECT_EQ(selection(), (Selection{5, 5}));
}

TEST_F(ClicksTest, ADragSelectsFromThePressToTheRelease) {
    setText("one two three");
    dragMouse(at(9), at(2));
    EXPECT_EQ(selection(), (Selection{2, 9}));
}

TEST_F(ClicksTest, ADragAfterADoubleClickExtendsByWords) {
    setText("one two three four");
    ScriptedInput& input = ScriptedInput::the();
    input.click(at(5));
    input.mouseDown(at(5));
    input.mouseDrag(at(9));
    input.mouseUp(at(9));
    playScript();
    EXPECT_EQ(selection(), (Selection{4, 13}));
}

// The view shows seven lines; the mouse held below it pulls one more line in at each step.
TEST_F(ClicksTest, AMouseHeldBelowTheViewScrollsTheSelectionOn) {
    std::string lines;
    for (int line = 0; line < 40; ++line) lines += "line\r";
    setText(lines);
    ScriptedInput& input = ScriptedInput::the();
    input.mouseDown(at(2));
    const Point below = onScreen(100, 200);
    for (int step = 0; step < 5; ++step) input.mouseDrag(below);
    input.mouseUp(below);
    playScript();
    LongRect dest{};
    WEGetDestRect(&dest, we());
    const long scrolledLines = (4 - dest.top) / lineHeight();
    EXPECT_GE(scrolledLines, 5);
    EXPECT_LE(scrolledLines, 20) << "one line a step, not to the end at once";
    const Selection selected = selection();
    EXPECT_EQ(selected.start, 2);
    EXPECT_GT(WEOffsetToLine(selected.end, we()), 7) << "the selection went on below the view";
}

TEST_F(ClicksTest, WithoutAutoScrollADragBelowTheViewStaysPut) {
    std::string lines;
    for (int line = 0; line < 40; ++line) lines += "line\r";
    setText(lines);
    WEFeatureFlag(weFAutoScroll, weBitClear, we());
    dragMouse(at(2), onScreen(100, 200));
    LongRect dest{};
    WEGetDestRect(&dest, we());
    EXPECT_EQ(dest.top, 4);
}

}  // namespace
