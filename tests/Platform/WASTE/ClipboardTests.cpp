// Cut, copy and paste through the process's scrap: between two engines, from text another
// program put as Unicode, and the statuses when there is nothing to take.

#include "Platform/HIToolbox/Scrap.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

class ClipboardTest : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        ClearCurrentScrap();
        makeEngine();
        other_ = enginetest::newEngine(240, 120, enginetest::Wrap::Yes, enginetest::kFeatures);
    }
    void TearDown() override {
        WEDispose(other_);
        enginetest::EngineWorld::TearDown();
    }
    std::string otherText() const {
        return std::string(*WEGetText(other_), static_cast<std::size_t>(WEGetTextLength(other_)));
    }

    WEReference other_ = nullptr;
};

TEST_F(ClipboardTest, CutAndPasteMoveTextToAnotherEngineWhole) {
    setText(sjis("電話") + "\xF0\x40" + sjis("番号"));
    select(2, 8);
    EXPECT_EQ(WECut(we()), noErr);
    EXPECT_EQ(hex(text()), hex(sjis("電号")));
    EXPECT_EQ(selection(), (Selection{2, 2}));
    EXPECT_TRUE(WECanPaste(other_));
    EXPECT_EQ(WEPaste(other_), noErr);
    EXPECT_EQ(hex(otherText()), hex(sjis("話") + "\xF0\x40" + sjis("番")));
    WEActionKind kind = weAKNone;
    WEGetIndUndoInfo(1, &kind, we());
    EXPECT_EQ(kind, weAKCut);
    WEGetIndUndoInfo(1, &kind, other_);
    EXPECT_EQ(kind, weAKPaste);
}

TEST_F(ClipboardTest, CopyLeavesTheTextAndPastesAgainAndAgain) {
    setText("abc");
    select(0, 2);
    EXPECT_EQ(WECopy(we()), noErr);
    EXPECT_EQ(text(), "abc");
    WEPaste(other_);
    WEPaste(other_);
    EXPECT_EQ(otherText(), "abab");
}

TEST_F(ClipboardTest, UnicodeOnTheScrapPastesAsShiftJIS) {
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    const std::u16string unicode = u"メモ";
    PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                   static_cast<Size>(unicode.size() * 2), unicode.data());
    EXPECT_EQ(WEPaste(we()), noErr);
    EXPECT_EQ(hex(text()), hex(sjis("メモ")));
}

TEST_F(ClipboardTest, NothingToCopyOrPasteAnswersWhy) {
    EXPECT_EQ(WECopy(we()), weEmptySelectionErr);
    EXPECT_EQ(WECut(we()), weEmptySelectionErr);
    EXPECT_FALSE(WECanPaste(we()));
    EXPECT_EQ(WEPaste(we()), scrapFlavorNotFoundErr);
}

TEST_F(ClipboardTest, CommandsCutCopyPasteClearAndSelectAll) {
    setText("one two");
    auto command = [&](UInt32 id) {
        HICommand cmd{.attributes = 0, .commandID = id, .menu = {}};
        return WEProcessHICommand(&cmd, we());
    };
    EXPECT_EQ(command(kHICommandSelectAll), noErr);
    EXPECT_EQ(selection(), (Selection{0, 7}));
    EXPECT_EQ(command(kHICommandCopy), noErr);
    select(3, 7);
    EXPECT_EQ(command(kHICommandClear), noErr);
    EXPECT_EQ(text(), "one");
    EXPECT_EQ(command(kHICommandPaste), noErr);
    EXPECT_EQ(text(), "oneone two");
    select(0, 3);
    EXPECT_EQ(command(kHICommandCut), noErr);
    EXPECT_EQ(text(), "one two");
    EXPECT_EQ(command('Dupl'), eventNotHandledErr);
}

}  // namespace
