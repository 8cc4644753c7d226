// Undo and redo: several steps taken back and done again with their text and selection,
// typing runs as one step, and the switches that keep one step or none.

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::kBackspace;
using enginetest::kLeftArrow;
using enginetest::Selection;

class UndoTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(); }

    WEActionKind kindAt(SInt32 level) {
        WEActionKind kind = -7;
        EXPECT_EQ(WEGetIndUndoInfo(level, &kind, we()), noErr);
        return kind;
    }
    void insert(std::string_view bytes) {
        WEInsert(bytes.data(), static_cast<long>(bytes.size()), nullptr, nullptr, we());
    }
};

// Each step's text and selection as it began (after its selection was made) and as it ended:
// undoing brings back the first, redoing the second.
TEST_F(UndoTest, StepsUndoAndRedoWithTextAndSelection) {
    struct State {
        std::string text;
        Selection selection;
    };
    std::vector<std::pair<State, State>> steps;
    auto step = [&](long selStart, long selEnd, auto&& change) {
        select(selStart, selEnd);
        State before{text(), selection()};
        change();
        steps.emplace_back(before, State{text(), selection()});
    };
    step(0, 0, [&] { insert(sjis("日本語のメモ")); });
    step(2, 6, [&] { WEDelete(we()); });
    step(2, 2, [&] { typeBytes(sjis("帳")); });
    step(0, 2, [&] { insert("AB"); });
    EXPECT_EQ(kindAt(1), weAKUnspecified);
    EXPECT_EQ(kindAt(2), weAKTyping);
    EXPECT_EQ(kindAt(3), weAKClear);
    for (auto back = steps.rbegin(); back != steps.rend(); ++back) {
        ASSERT_EQ(WEUndo(we()), noErr);
        EXPECT_EQ(hex(text()), hex(back->first.text));
        EXPECT_EQ(selection(), back->first.selection);
    }
    EXPECT_EQ(WEUndo(we()), weCantUndoErr);
    EXPECT_EQ(kindAt(1), weAKNone);
    EXPECT_EQ(kindAt(-1), weAKUnspecified);
    for (const auto& [before, after] : steps) {
        ASSERT_EQ(WERedo(we()), noErr);
        EXPECT_EQ(hex(text()), hex(after.text));
        EXPECT_EQ(selection(), after.selection);
    }
    EXPECT_EQ(WERedo(we()), weCantUndoErr);
}

TEST_F(UndoTest, TypingAndBackspacingInOneRunIsOneStep) {
    insert("memo: ");
    typeBytes(sjis("電話帳"));
    key(kBackspace);
    key(kBackspace);
    typeBytes("x");
    EXPECT_EQ(hex(text()), hex("memo: " + sjis("電") + "x"));
    EXPECT_EQ(kindAt(1), weAKTyping);
    EXPECT_EQ(kindAt(2), weAKUnspecified);
    WEUndo(we());
    EXPECT_EQ(text(), "memo: ");
    EXPECT_EQ(selection(), (Selection{6, 6}));
}

TEST_F(UndoTest, BackspacingPastTheTypedTextKeepsWhatItTookInTheStep) {
    insert("abc");
    typeBytes("d");
    key(kBackspace);
    key(kBackspace);
    key(kBackspace);
    EXPECT_EQ(text(), "a");
    WEUndo(we());
    EXPECT_EQ(text(), "abc");
}

TEST_F(UndoTest, MovingTheCaretEndsTheTypingRun) {
    typeBytes("ab");
    key(kLeftArrow);
    typeBytes("c");
    EXPECT_EQ(text(), "acb");
    WEUndo(we());
    EXPECT_EQ(text(), "ab");
    WEUndo(we());
    EXPECT_EQ(text(), "");
}

TEST_F(UndoTest, WithoutMultipleUndoOnlyTheLastStepGoesBack) {
    WEFeatureFlag(weFMultipleUndo, weBitClear, we());
    insert("one ");
    insert("two");
    EXPECT_EQ(WEUndo(we()), noErr);
    EXPECT_EQ(text(), "one ");
    EXPECT_EQ(WEUndo(we()), weCantUndoErr);
}

TEST_F(UndoTest, WithoutUndoNothingIsRecordedAndClearingForgetsEverything) {
    insert("kept");
    WEClearUndo(we());
    EXPECT_EQ(kindAt(1), weAKNone);
    WEFeatureFlag(weFUndo, weBitClear, we());
    insert(" more");
    EXPECT_EQ(WEUndo(we()), weCantUndoErr);
    EXPECT_EQ(text(), "kept more");
}

TEST_F(UndoTest, CommandsUndoAndRedo) {
    insert("x");
    HICommand undo{.attributes = 0, .commandID = kHICommandUndo, .menu = {}};
    HICommand redo{.attributes = 0, .commandID = kHICommandRedo, .menu = {}};
    EXPECT_EQ(WEProcessHICommand(&undo, we()), noErr);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(WEProcessHICommand(&redo, we()), noErr);
    EXPECT_EQ(text(), "x");
    EXPECT_EQ(WEGetIndUndoInfo(0, nullptr, we()), paramErr);
}

}  // namespace
