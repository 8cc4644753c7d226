// WEKey: typing one- and two-byte characters, moving by character, word, line and
// paragraph, extending with shift, and deleting whole characters.

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::kBackspace;
using enginetest::kDownArrow;
using enginetest::kForwardDelete;
using enginetest::kLeftArrow;
using enginetest::kReturn;
using enginetest::kRightArrow;
using enginetest::kUpArrow;
using enginetest::Selection;

class KeysTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(); }
};

TEST_F(KeysTest, TypingTwoByteCharactersAsByteKeysInsertsEachWhole) {
    typeBytes(sjis("メモa\tb"));
    key(kReturn);
    EXPECT_EQ(hex(text()), hex(sjis("メモa\tb\r")));
    EXPECT_EQ(selection(), (Selection{8, 8}));
    EXPECT_EQ(WECountLines(we()), 2) << "the return starts a line";
}

struct Move {
    const char* label;
    long from;
    SInt16 key;
    EventModifiers modifiers;
    Selection expected;
};

// "日本 語" then "abc def" on the next paragraph: 日本 is one word of four bytes, then a
// space, 語, the return at 7, "abc" from 8.
TEST_F(KeysTest, ArrowsMoveByWholeCharactersWordsAndLines) {
    setText(sjis("日本 語\rabc def"));
    const Move moves[] = {
        {"right over a two-byte character", 0, kRightArrow, 0, {2, 2}},
        {"left over a two-byte character", 4, kLeftArrow, 0, {2, 2}},
        {"option-right to the end of the word", 0, kRightArrow, optionKey, {4, 4}},
        {"option-right over a space to the next word's end", 4, kRightArrow, optionKey, {7, 7}},
        {"option-left to the start of the word", 11, kLeftArrow, optionKey, {8, 8}},
        {"option-left over a space to the word before", 12, kLeftArrow, optionKey, {8, 8}},
        {"command-left to the line's start", 10, kLeftArrow, cmdKey, {8, 8}},
        {"command-right to the line's end before the return", 2, kRightArrow, cmdKey, {7, 7}},
        {"command-down to the text's end", 2, kDownArrow, cmdKey, {15, 15}},
        {"command-up to the text's start", 12, kUpArrow, cmdKey, {0, 0}},
        {"shift-right extends by a character", 2, kRightArrow, shiftKey, {2, 4}},
        {"shift-option-left extends by a word", 11, kLeftArrow, shiftKey | optionKey, {8, 11}},
        {"left stops at the start", 0, kLeftArrow, 0, {0, 0}},
        {"right stops at the end", 15, kRightArrow, 0, {15, 15}},
        {"down from the last line goes to the end", 9, kDownArrow, 0, {15, 15}},
    };
    for (const Move& move : moves) {
        select(move.from, move.from);
        key(move.key, move.modifiers);
        EXPECT_EQ(selection(), move.expected) << move.label;
    }
}

TEST_F(KeysTest, AnArrowCollapsesASelectionToItsSide) {
    setText("abcdef");
    select(1, 4);
    key(kRightArrow);
    EXPECT_EQ(selection(), (Selection{4, 4}));
    select(1, 4);
    key(kLeftArrow);
    EXPECT_EQ(selection(), (Selection{1, 1}));
}

// The anchor stays where the selection began: extending back past it turns the selection.
TEST_F(KeysTest, ShiftArrowsMoveTheActiveEndAroundTheAnchor) {
    setText("abcdef");
    select(3, 3);
    key(kRightArrow, shiftKey);
    key(kRightArrow, shiftKey);
    EXPECT_EQ(selection(), (Selection{3, 5}));
    key(kLeftArrow, shiftKey);
    key(kLeftArrow, shiftKey);
    key(kLeftArrow, shiftKey);
    EXPECT_EQ(selection(), (Selection{2, 3}));
}

// Full-width characters are all 12 pixels wide, so going down and up through a shorter line
// comes back to the same column.
TEST_F(KeysTest, UpAndDownKeepTheColumnAcrossAShortLine) {
    setText(sjis("あいうえお\rか\rさしすせそ"));
    select(6, 6);  // after う
    key(kDownArrow);
    EXPECT_EQ(selection(), (Selection{13, 13})) << "the short line's end";
    key(kDownArrow);
    EXPECT_EQ(selection(), (Selection{20, 20})) << "after す";
    key(kUpArrow);
    key(kUpArrow);
    EXPECT_EQ(selection(), (Selection{6, 6}));
}

struct Deletion {
    const char* label;
    long from;
    SInt16 key;
    EventModifiers modifiers;
    const char* expected;  // UTF-8
    long caret;
};

TEST_F(KeysTest, DeleteKeysRemoveWholeCharactersWordsAndLineParts) {
    const Deletion deletions[] = {
        {"backspace after a two-byte character", 4, kBackspace, 0, "日 語\rab", 2},
        {"forward delete before a two-byte character", 0, kForwardDelete, 0, "本 語\rab", 0},
        {"option-backspace takes the word", 4, kBackspace, optionKey, " 語\rab", 0},
        {"option-forward-delete takes the space and the next word", 4, kForwardDelete, optionKey,
         "日本\rab", 4},
        {"command-backspace takes the line up to the caret", 5, kBackspace, cmdKey, "語\rab", 0},
        {"command-forward-delete takes the rest of the line", 2, kForwardDelete, cmdKey, "日\rab",
         2},
        {"backspace at the text's start", 0, kBackspace, 0, "日本 語\rab", 0},
        {"backspace at a line's start joins the lines", 8, kBackspace, 0, "日本 語ab", 7},
    };
    for (const Deletion& deletion : deletions) {
        setText(sjis("日本 語\rab"));
        select(deletion.from, deletion.from);
        key(deletion.key, deletion.modifiers);
        EXPECT_EQ(hex(text()), hex(sjis(deletion.expected))) << deletion.label;
        EXPECT_EQ(selection(), (Selection{deletion.caret, deletion.caret})) << deletion.label;
    }
}

TEST_F(KeysTest, ADeleteKeyTakesTheSelectionFirst) {
    setText(sjis("あいう"));
    select(2, 6);
    key(kBackspace);
    EXPECT_EQ(hex(text()), hex(sjis("あ")));
}

TEST_F(KeysTest, ControlCharactersOtherThanTheEditingKeysAreIgnored) {
    setText("ab");
    key(0x1B);  // escape
    key(0x03);  // enter
    EXPECT_EQ(text(), "ab");
}

}  // namespace
