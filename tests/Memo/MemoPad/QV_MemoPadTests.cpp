// The memo pad as a person uses it: Japanese text and pictograms typed into it and found in
// the tool's documents folder, the memo restored, the dirty state, a damaged file kept aside,
// the layout following the view.

#include <string>
#include <vector>

#include "Support/Memo/MemoPad/MemoPadTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

using memopadtest::fileBytes;
using memopadtest::kSun;
using memopadtest::kSunTyped;
using memopadtest::memoFile;
using memopadtest::writeFile;

class MemoPadFileTest : public memopadtest::MemoPadTest {};

TEST_F(MemoPadFileTest, TypedJapaneseAndPictogramsAreSavedAsShiftJISWithTheirCodes) {
    QV_MemoPad& pad = attachPad();
    clickView(pad.EditorView());
    typeKeys(u"電話帳");
    typeKeys(kSunTyped);
    typeKeys(u"memo");
    pressKey(qvplat::Key{0x0D, 36});
    typeKeys(u"ﾒﾓ");
    const std::string expected = sjis("電話帳") + kSun + "memo\r" + sjis("ﾒﾓ");
    EXPECT_EQ(hex(pad.Text()), hex(expected));
    EXPECT_FALSE(std::filesystem::exists(memoFile())) << "nothing is written before a save";
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(hex(fileBytes(memoFile())), hex(expected));
}

TEST_F(MemoPadFileTest, TheMemoIsRestoredWhenAPadIsAttachedAgain) {
    const std::string memo = sjis("予定：") + kSun + sjis("会議\r明日");
    writeFile(memoFile(), memo);
    QV_MemoPad& first = attachPad();
    EXPECT_EQ(hex(first.Text()), hex(memo));
    EXPECT_EQ(first.Message(), "");
    clickView(first.EditorView());
    typeKeys(u"!");
    ASSERT_TRUE(first.Save());
    first.Detach();
    EXPECT_EQ(first.Text(), "");

    QV_MemoPad& second = attachPad();
    EXPECT_EQ(hex(second.Text()), hex(memo + "!")) << "typed at the caret, which starts at 0";
}

TEST_F(MemoPadFileTest, TheDirtyStateIsReportedEachTimeItChanges) {
    QV_MemoPad& pad = attachPad();
    EXPECT_TRUE(dirtySeen_.empty()) << "a restored memo is clean";
    clickView(pad.EditorView());
    typeKeys(u"ab");
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true})) << "once, not per key";
    EXPECT_TRUE(pad.IsDirty());
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false}));
    typeKeys(u"c");
    pressKey(editortest::kBackspaceKey);
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false, true, false}))
        << "the editor holds what the file holds again";
    typeKeys(kSunTyped);
    EXPECT_EQ(dirtySeen_.back(), true) << "text through the input method";
    const std::string onDisk = fileBytes(memoFile());
    pad.Detach();
    EXPECT_EQ(dirtySeen_.back(), false) << "the unsaved edit went with the editor";
    EXPECT_EQ(fileBytes(memoFile()), onDisk) << "detaching does not save";
}

TEST_F(MemoPadFileTest, TheMemoOutlivesTheWindowItsViewWasIn) {
    auto other = std::make_unique<inputtest::ShownWindow>(windowtest::rect(450, 600, 650, 900));
    HIViewRef content = viewtest::addView(other->content(), CGRectMake(0, 0, 300, 200));
    CFRetain(content);  // the tool's own reference, as it keeps its content view
    pads_.push_back(std::make_unique<QV_MemoPad>());
    QV_MemoPad& pad = *pads_.back();
    pad.Attach(content);
    clickView(pad.EditorView());
    typeKeys(u"メモ");
    other.reset();
    EXPECT_EQ(hex(pad.Text()), hex(sjis("メモ"))) << "kept for the next window";
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(hex(fileBytes(memoFile())), hex(sjis("メモ")));

    HIViewAddSubview(content_, content);
    clickView(pad.EditorView());
    typeKeys(u"帳");
    EXPECT_EQ(hex(pad.Text()), hex(sjis("メモ帳"))) << "set up again in the new window";
    pads_.clear();
    CFRelease(content);
}

TEST_F(MemoPadFileTest, SavingACleanMemoWritesNothing) {
    writeFile(memoFile(), "kept");
    QV_MemoPad& pad = attachPad();
    std::filesystem::remove(memoFile());
    EXPECT_TRUE(pad.Save());
    EXPECT_FALSE(std::filesystem::exists(memoFile()));
}

// What cannot be the memo's text: each is kept aside under a new name, whole, never written
// over, and the pad starts empty and says so.
TEST_F(MemoPadFileTest, ADamagedOrUnreadableMemoIsKeptAsideAndThePadStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: a folder stands where the file belongs
    };
    const std::vector<Case> cases = {
        {"zeros of a torn write", std::string(64, '\0')},
        {"a lead byte without its trail", sjis("メモ") + "\x82"},
        {"a lead byte before a line end", "\x82\r"},
        {"a byte that starts no character", "ok\xFF"},
        {"a folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(memopadtest::documentsFolder());
        if (c.bytes.empty()) {
            std::filesystem::create_directories(memoFile());
        } else {
            writeFile(memoFile(), c.bytes);
        }
        QV_MemoPad& pad = attachPad();
        EXPECT_EQ(pad.Text(), "");
        const auto aside = memopadtest::keptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(pad.Message().find(aside[0].filename().string()), std::string::npos)
            << pad.Message();
        EXPECT_FALSE(std::filesystem::exists(memoFile()));
        if (!c.bytes.empty()) {
            EXPECT_EQ(hex(fileBytes(aside[0])), hex(c.bytes));
        }

        clickView(pad.EditorView());
        typeKeys(u"new");
        ASSERT_TRUE(pad.Save());
        EXPECT_EQ(fileBytes(memoFile()), "new");
        if (!c.bytes.empty()) {
            EXPECT_EQ(hex(fileBytes(aside[0])), hex(c.bytes)) << "the saved memo took its place";
        }
        pads_.clear();
    }
}

TEST_F(MemoPadFileTest, ASecondDamagedFileTakesANameOfItsOwn) {
    writeFile(memoFile(), std::string(8, '\0'));
    attachPad();
    pads_.clear();
    writeFile(memoFile(), std::string(9, '\0'));
    attachPad();
    const auto aside = memopadtest::keptAside();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(fileBytes(aside[0]).size() + fileBytes(aside[1]).size(), 17u);
}

TEST_F(MemoPadFileTest, ThePadFillsItsViewAndFollowsItsBounds) {
    QV_MemoPad& pad = attachPad();
    const auto frameOf = [](HIViewRef view) {
        HIRect frame{};
        HIViewGetFrame(view, &frame);
        return qvviewtest::rectText(frame);
    };
    const auto rect = [](CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
        return qvviewtest::rectText(CGRectMake(x, y, width, height));
    };
    constexpr CGFloat palette = QV_MemoPad::kPaletteHeight;
    EXPECT_EQ(frameOf(pad.EditorView()), rect(0, 0, 385, 300 - palette));
    EXPECT_EQ(frameOf(pad.PaletteView()), rect(0, 300 - palette, 385, palette));
    const HIRect smaller = CGRectMake(0, 0, 300, 200);
    HIViewSetFrame(content_, &smaller);
    EXPECT_EQ(frameOf(pad.EditorView()), rect(0, 0, 285, 200 - palette));
    EXPECT_EQ(frameOf(pad.PaletteView()), rect(0, 200 - palette, 285, palette));
}

}  // namespace
