// Changing the text: WEInsert over the selection, WEDelete, what WEGetText and WEGetChar
// read, and the statuses of a read-only engine.

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

class EditingTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(); }
};

TEST_F(EditingTest, InsertReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    setText(sjis("日本のメモ"));
    select(2, 4);  // 本
    const std::string inserted = sjis("語の");
    EXPECT_EQ(WEInsert(inserted.data(), static_cast<long>(inserted.size()), nullptr, nullptr, we()),
              noErr);
    EXPECT_EQ(hex(text()), hex(sjis("日語ののメモ")));
    EXPECT_EQ(selection(), (Selection{6, 6}));
    EXPECT_EQ(WEGetChar(0, we()), 0x93) << "the first byte of 日";
    EXPECT_EQ(WEGetChar(99, we()), 0);
}

TEST_F(EditingTest, DeleteRemovesTheSelectionOnly) {
    setText("abcdef");
    select(1, 3);
    EXPECT_EQ(WEDelete(we()), noErr);
    EXPECT_EQ(text(), "adef");
    EXPECT_EQ(WEDelete(we()), noErr) << "an empty selection deletes nothing";
    EXPECT_EQ(text(), "adef");
}

// A selection end that falls on a last byte moves to the start of its character.
TEST_F(EditingTest, SelectionNeverSplitsATwoByteCharacter) {
    setText(sjis("あいう"));
    select(1, 3);
    EXPECT_EQ(selection(), (Selection{0, 2}));
    EXPECT_EQ(WECharByte(2, we()), smFirstByte);
    EXPECT_EQ(WECharByte(3, we()), smLastByte);
    EXPECT_EQ(WECharByte(99, we()), smSingleByte);
}

TEST_F(EditingTest, InsertLeavesOutAFirstByteWithoutItsLastByte) {
    setText("xy");
    select(1, 1);
    const std::string broken = sjis("あ") + "\x82";
    EXPECT_EQ(WEInsert(broken.data(), 3, nullptr, nullptr, we()), noErr);
    EXPECT_EQ(hex(text()), hex("x" + sjis("あ") + "y"));
}

TEST_F(EditingTest, InsertRefusesStylesAndObjects) {
    Handle styles = NewHandle(4);
    EXPECT_EQ(WEInsert("a", 1, styles, nullptr, we()), paramErr);
    EXPECT_EQ(WEInsert("a", 1, nullptr, styles, we()), paramErr);
    EXPECT_EQ(WEInsert(nullptr, 1, nullptr, nullptr, we()), paramErr);
    DisposeHandle(styles);
    EXPECT_EQ(text(), "");
}

TEST_F(EditingTest, ReadOnlyRefusesChangesAndSwallowsTypingKeys) {
    setText("memo");
    EXPECT_EQ(WEFeatureFlag(weFReadOnly, weBitSet, we()), 0);
    select(0, 4);
    EXPECT_EQ(WEInsert("x", 1, nullptr, nullptr, we()), weReadOnlyErr);
    EXPECT_EQ(WEDelete(we()), weReadOnlyErr);
    EXPECT_EQ(WECut(we()), weReadOnlyErr);
    EXPECT_EQ(WEPaste(we()), weReadOnlyErr);
    EXPECT_EQ(WEUndo(we()), weReadOnlyErr);
    EXPECT_FALSE(WECanPaste(we()));
    typeBytes("zz");
    key(enginetest::kBackspace);
    key(enginetest::kReturn);
    EXPECT_EQ(text(), "memo");
    key(enginetest::kLeftArrow);
    EXPECT_EQ(selection(), (Selection{0, 0})) << "the selection still moves";
    EXPECT_EQ(WECopy(we()), weEmptySelectionErr);
    select(0, 2);
    EXPECT_EQ(WECopy(we()), noErr) << "copying changes nothing";
}

}  // namespace
