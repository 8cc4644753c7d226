// What the memo pad shows: the memo's pictograms drawn from the set the host hands over, and
// drawn again in another carrier's glyphs when the host changes the set; the selection framed
// while the pad's window is behind another.

#include <string>

#include "Support/Memo/MemoPad/MemoPadTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

using drawingtest::OwnedImage;
using memopadtest::codeBytes;

class MemoPadDrawingTest : public memopadtest::MemoPadTest {
protected:
    // The carriers' sets as the host holds them; the current set is given back to the fixture's
    // own before they go.
    void SetUp() override {
        memopadtest::MemoPadTest::SetUp();
        own_ = gSpecialChars;
        au_.SetCharSet(1);
        jPhone_.SetCharSet(2);
    }
    void TearDown() override {
        QV_SpecialChars::SetSpecialChars(own_);
        memopadtest::MemoPadTest::TearDown();
    }

    // The editor's part of the window as the drawing pass shows it, drawing what is invalid.
    cairo_surface_t* drawnEditor(QV_MemoPad& pad) {
        OwnedImage whole(qvplat::windowImage(window()));
        HIRect frame{};
        HIViewGetFrame(pad.EditorView(), &frame);
        return drawingtest::cropped(whole.get(), 0, editortest::kTitleBar,
                                    static_cast<int>(frame.size.width),
                                    static_cast<int>(frame.size.height));
    }

    QV_SpecialChars* own_ = nullptr;
    QV_SpecialChars au_;
    QV_SpecialChars jPhone_;
};

TEST_F(MemoPadDrawingTest, APictogramIsDrawnAgainInTheGlyphsOfTheSetTheHostHandsOver) {
    // 0xF659 is a pictogram of both sets, each with a glyph of its own.
    memopadtest::writeFile(memopadtest::memoFile(),
                           sjis("天気") + codeBytes(0xF659) + sjis("晴れ") + codeBytes(0xF65A));
    QV_MemoPad& pad = attachPad();
    pad.ChangePhoneSetting(&au_);
    EXPECT_EQ(gSpecialChars, &au_);
    OwnedImage inAu(drawnEditor(pad));
    OwnedImage window(qvplat::windowImage(this->window()));
    EXPECT_TRUE(memopadtest::matchesReference(window.get(), "memo-pad-au"));

    pad.ChangePhoneSetting(&jPhone_);
    OwnedImage inJPhone(drawnEditor(pad));
    const long differing =
        qvtest::differingPixels(drawingtest::pixelsOf(inJPhone.get()), inAu.get(), 24);
    EXPECT_GT(differing, 40) << "the two glyphs are drawn anew";
    EXPECT_EQ(au_.GetCharSet(), 1) << "the host's sets are left as they were";
    EXPECT_EQ(jPhone_.GetCharSet(), 2);

    pad.ChangePhoneSetting(&au_);
    OwnedImage again(drawnEditor(pad));
    EXPECT_EQ(qvtest::differingPixels(drawingtest::pixelsOf(again.get()), inAu.get(), 24), 0);
}

// The Preferences window in front leaves the memo's focus where it was, but not its highlight.
TEST_F(MemoPadDrawingTest, TheSelectionIsFramedWhileThePadsWindowIsBehindAnother) {
    memopadtest::writeFile(memopadtest::memoFile(), sjis("電話帳のメモ\r山田さんに"));
    installEditMenu();
    QV_MemoPad& pad = attachPad();
    clickView(pad.EditorView());
    commandKey('A');
    OwnedImage active(drawnEditor(pad));

    inputtest::ShownWindow front(windowtest::rect(600, 600, 700, 800));
    SelectWindow(front.get());
    ASSERT_FALSE(IsWindowActive(window()));
    OwnedImage inactive(drawnEditor(pad));
    EXPECT_TRUE(memopadtest::matchesReference(inactive.get(), "memo-pad-inactive-selection"));
    EXPECT_GT(qvtest::differingPixels(drawingtest::pixelsOf(inactive.get()), active.get(), 24), 400)
        << "the filled highlight gives way to a frame";

    SelectWindow(window());
    OwnedImage again(drawnEditor(pad));
    EXPECT_EQ(qvtest::differingPixels(drawingtest::pixelsOf(again.get()), active.get(), 24), 0);
}

}  // namespace
