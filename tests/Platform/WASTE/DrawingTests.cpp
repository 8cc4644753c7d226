// What the engine draws: Japanese text with an active selection, an inactive outlined one
// and marked inline input, against a reference image; the caret's blink; and that a change
// redraws only the lines it touches, only where the view shows them.

#include <vector>

#include "Platform/Graphics/TextDrawing.h"
#include "Support/PortImage.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::longRect;

int gDrawnRuns = 0;

OSStatus countingDraw(const char* text, long length, Fixed slop, JustStyleCode position,
                      WEReference) {
    ++gDrawnRuns;
    DrawJustified(const_cast<Ptr>(text), length, slop, position, Point{1, 1}, Point{1, 1});
    return noErr;
}

void insert(WEReference we, const std::string& bytes) {
    WEInsert(bytes.data(), static_cast<long>(bytes.size()), nullptr, nullptr, we);
}

class DrawingTest : public enginetest::EngineWorld {};

// Three engines in one world: an active selection over two lines, the same selection inactive
// and framed, and an input method's text with the clause being converted underlined thick.
TEST_F(DrawingTest, SelectionsAndMarkedInputDrawAsTheReference) {
    makeEngine(300, 150);
    WEInstallTSMHandlers();
    const std::string memo = sjis("電話帳のメモ：山田さんに\r明日の会議を連絡する。");
    insert(we(), memo);
    WESetSelection(static_cast<long>(sjis("電話帳の").size()),
                   static_cast<long>(sjis("電話帳のメモ：山田さんに\r明日").size()), we());
    const LongRect left = longRect(4, 4, 150, 60);
    WESetDestRect(&left, we());
    WESetViewRect(&left, we());
    WECalText(we());

    const LongRect inactiveRect = longRect(154, 4, 296, 60);
    WEReference inactive = nullptr;
    ASSERT_EQ(WENew(&inactiveRect, &inactiveRect, enginetest::kFeatures, &inactive), noErr);
    insert(inactive, memo);
    WESetSelection(static_cast<long>(sjis("電話帳の").size()),
                   static_cast<long>(sjis("電話帳のメモ：山田さんに\r明日").size()), inactive);
    WEDeactivate(inactive);

    const LongRect markedRect = longRect(4, 70, 296, 146);
    WEReference marked = nullptr;
    ASSERT_EQ(WENew(&markedRect, &markedRect, enginetest::kFeatures, &marked), noErr);
    insert(marked, sjis("件名："));
    EventRef event = enginetest::inputAreaEvent(u"会議の予定をへんこう", 0,
                                                {{0, 12, kTSMHiliteSelectedConvertedText},
                                                 {12, 20, kTSMHiliteRawText},
                                                 {12, 12, kTSMHiliteCaretPosition}});
    EXPECT_EQ(SendEventToEventTarget(event, GetApplicationEventTarget()), noErr);
    ReleaseEvent(event);

    WEUpdate(nullptr, we());
    WEUpdate(nullptr, inactive);
    WEUpdate(nullptr, marked);
    EXPECT_TRUE(qvtest::portMatchesExpectedImage(
        port(), qvtest::expectedImagePath("Platform/WASTE", "selection-and-marked-input"), {0.005, 64}));
    WEDispose(marked);
    WEDispose(inactive);
    WERemoveTSMHandlers();
}

TEST_F(DrawingTest, TheCaretBlinksAtTheCaretTime) {
    makeEngine(120, 40);
    insert(we(), "ab");
    const int caretX = 4 + TextWidth("ab", 0, 2);
    WEUpdate(nullptr, we());
    EXPECT_EQ(pixel(caretX, 10), 0x000000u) << "shown at first";
    UInt32 sleep = 0;
    WEIdle(&sleep, we());
    EXPECT_EQ(sleep, GetCaretTime());
    clock().advance(GetCaretTime() / 60.0);
    WEIdle(&sleep, we());
    EXPECT_EQ(pixel(caretX, 10), 0xFFFFFFu) << "hidden after one blink time";
    EXPECT_EQ(sleep, GetCaretTime());
    clock().advance(GetCaretTime() / 120.0);
    WEIdle(&sleep, we());
    EXPECT_EQ(sleep, GetCaretTime() / 2) << "half way to the next blink";
    WEKey(enginetest::kLeftArrow, 0, we());
    EXPECT_EQ(pixel(4 + TextWidth("a", 0, 1), 10), 0x000000u) << "a move shows it at once";
    WEDeactivate(we());
    WEIdle(&sleep, we());
    EXPECT_EQ(sleep, 0xFFFFFFFFu) << "an inactive engine needs no blinking";
}

class RedrawTest : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        makeEngine(240, 120);
        WEDrawTextUPP draw = NewWEDrawTextUPP(&countingDraw);
        WESetInfo(weDrawTextHook, &draw, we());
        std::string lines;
        for (int line = 0; line < 1000; ++line) lines += "line of text\r";
        insert(we(), lines);
        WESetSelection(0, 0, we());
        WEUpdate(nullptr, we());
        gDrawnRuns = 0;
    }
    long visibleLines() const {
        return (112 + WEGetHeight(0, 1, we()) - 1) / WEGetHeight(0, 1, we());
    }
};

TEST_F(RedrawTest, AnUpdateDrawsOnlyTheVisibleLines) {
    WEUpdate(nullptr, we());
    EXPECT_EQ(gDrawnRuns, visibleLines());
}

TEST_F(RedrawTest, TypingRedrawsOnlyItsLine) {
    WESetSelection(30, 30, we());  // the third line
    gDrawnRuns = 0;
    WEKey('x', 0, we());
    EXPECT_EQ(gDrawnRuns, 1);
    gDrawnRuns = 0;
    WEKey(enginetest::kReturn, 0, we());
    EXPECT_EQ(gDrawnRuns, visibleLines() - 2) << "a new line moves the lines below it";
}

TEST_F(RedrawTest, ChangesOutsideTheViewDrawNothing) {
    WEFeatureFlag(weFAutoScroll, weBitClear, we());
    WESetSelection(5000, 5000, we());
    gDrawnRuns = 0;
    WEKey('x', 0, we());
    WEKey(enginetest::kReturn, 0, we());
    EXPECT_EQ(gDrawnRuns, 0);
}

// The pixels that stay in view move; only the uncovered lines are drawn, and the result is
// what drawing everything again gives.
TEST_F(RedrawTest, ScrollingMovesThePixelsAndDrawsOnlyWhatItUncovers) {
    WESetSelection(3, 20, we());
    const long line = WEGetHeight(0, 1, we());
    gDrawnRuns = 0;
    WEScroll(0, -2 * line, we());
    EXPECT_LE(gDrawnRuns, 3);
    std::vector<std::uint32_t> scrolled;
    for (int v = 0; v < 120; ++v) {
        for (int h = 0; h < 240; ++h) scrolled.push_back(pixel(h, v));
    }
    WEUpdate(nullptr, we());
    int differing = 0;
    for (int v = 0; v < 120; ++v) {
        for (int h = 0; h < 240; ++h)
            differing += pixel(h, v) != scrolled[static_cast<std::size_t>(v * 240 + h)];
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
