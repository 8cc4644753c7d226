// Scrolling: typing past the view's edge brings the caret back into view (sideways by a
// quarter of the view for a text that does not wrap), the page and home keys move the text
// and not the selection, and never past the text.

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

class ScrollingTest : public enginetest::EngineWorld {
protected:
    LongRect dest() const {
        LongRect r{};
        WEGetDestRect(&r, we());
        return r;
    }
    long lineHeight() const { return WEGetHeight(0, 1, we()); }
    std::string lines(int count) const {
        std::string text;
        for (int line = 0; line < count; ++line) text += "line\r";
        return text;
    }
};

TEST_F(ScrollingTest, TypingBelowTheViewScrollsTheCaretIntoView) {
    makeEngine(240, 60);
    setText(lines(3));
    const long before = dest().top;
    for (int line = 0; line < 5; ++line) key(enginetest::kReturn);
    const long caretTop = dest().top + WEOffsetToLine(selection().end, we()) * lineHeight();
    EXPECT_LT(dest().top, before);
    EXPECT_GE(caretTop, 4);
    EXPECT_LE(caretTop + lineHeight(), 56) << "the caret's line is inside the view";
}

TEST_F(ScrollingTest, WithoutWrappingTypingPastTheRightEdgeScrollsAQuarterViewOn) {
    makeEngine(240, 60, Wrap::No);
    for (int typed = 0; typed < 60; ++typed) key('m');
    const long left = dest().left;
    EXPECT_LT(left, 4);
    const long caretX = left + WEGetMaxLineWidth(we());
    EXPECT_LT(caretX, 236 - 232 / 4 + 16) << "the caret stands well inside the view";
    WESetSelection(0, 0, we());
    EXPECT_EQ(dest().left, 4) << "going back to the start scrolls all the way back";
}

TEST_F(ScrollingTest, PageAndHomeKeysScrollWithoutMovingTheSelection) {
    makeEngine(240, 60);
    setText(lines(50));
    select(3, 3);
    const long page = 52 - lineHeight();
    key(0x0C);  // page down
    EXPECT_EQ(dest().top, 4 - page);
    EXPECT_EQ(selection(), (Selection{3, 3}));
    key(0x0B);  // page up
    key(0x0B);
    EXPECT_EQ(dest().top, 4) << "not past the text's top";
    key(0x04);  // end
    EXPECT_EQ(dest().top + WEGetHeight(0, WECountLines(we()), we()), 56)
        << "the last line at the bottom";
    key(0x0C);
    EXPECT_EQ(dest().top + WEGetHeight(0, WECountLines(we()), we()), 56) << "not past the end";
    key(0x01);  // home
    EXPECT_EQ(dest().top, 4);
}

TEST_F(ScrollingTest, WithoutAutoScrollTheViewStaysWhereItIs) {
    makeEngine(240, 60, Wrap::Yes, weDoUndo);
    setText(lines(30));
    EXPECT_EQ(dest().top, 4);
    WESelView(we());
    EXPECT_EQ(dest().top, 4);
}

}  // namespace
