// A person dragging an engine's selection within its view: pressed on the selected text and
// moved, the selection moves where it is released, one undo step; with option held at the
// release it is copied; released inside itself nothing changes; a press that does not move
// places the caret; a read-only engine sends its text but takes no drop. And another's drag
// over an engine in an offscreen world: the caret where it would go, and its text copied in.

#include <string>

#include "Platform/Graphics/TextDrawing.h"
#include "Platform/HIToolbox/DragRecord.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"
#include "Support/ScriptedUser.h"

namespace {

using enginetest::Selection;
using qvplat::ScriptedInput;

class DragAndDropTest : public enginetest::EngineWindow {
protected:
    void SetUp() override {
        makeEngine(240, 120, enginetest::Wrap::Yes, enginetest::kFeatures | weDoDragAndDrop);
    }

    // Presses on the offset, moves half-way and to the target, and releases there.
    void dragTo(long from, Point to, UInt32 releaseModifiers = 0) {
        ScriptedInput& input = ScriptedInput::the();
        const Point start = at(from);
        input.mouseDown(start);
        input.mouseDrag(inputtest::point((start.h + to.h) / 2, (start.v + to.v) / 2 + 1));
        input.mouseDrag(to);
        input.mouseUp(to, releaseModifiers);
        playScript();
    }
    std::string text() const {
        return std::string(*WEGetText(we()), static_cast<std::size_t>(WEGetTextLength(we())));
    }
};

TEST_F(DragAndDropTest, TheSelectionMovesWhereItIsDroppedAsOneUndoStep) {
    struct Case {
        const char* label;
        long target;
        const char* moved;
        Selection selection;
    };
    const Case cases[] = {
        {"to the end", 13, "one  threetwo", {10, 13}},
        {"to the start", 0, "twoone  three", {0, 3}},
        {"into a later word", 9, "one  ttwohree", {6, 9}},
    };
    for (const Case& c : cases) {
        setText("one two three");
        WESetSelection(4, 7, we());
        dragTo(5, at(c.target));
        EXPECT_EQ(text(), c.moved) << c.label;
        EXPECT_EQ(selection(), c.selection) << c.label;
        WEActionKind kind = weAKNone;
        EXPECT_EQ(WEGetIndUndoInfo(1, &kind, we()), noErr);
        EXPECT_EQ(kind, weAKDrag) << c.label;
        EXPECT_EQ(WEUndo(we()), noErr);
        EXPECT_EQ(text(), "one two three") << c.label << ", undone";
        EXPECT_EQ(selection(), (Selection{4, 7})) << c.label << ", undone";
        EXPECT_EQ(WERedo(we()), noErr);
        EXPECT_EQ(text(), c.moved) << c.label << ", redone";
        EXPECT_EQ(selection(), c.selection) << c.label << ", redone";
    }
}

TEST_F(DragAndDropTest, OptionAtTheReleaseCopiesTheSelection) {
    setText("one two three");
    WESetSelection(4, 7, we());
    dragTo(5, at(13), optionKey);
    EXPECT_EQ(text(), "one two threetwo");
    EXPECT_EQ(selection(), (Selection{13, 16}));
}

TEST_F(DragAndDropTest, ADropInsideTheSelectionOrAPressThatStaysChangesNoText) {
    setText("one two three");
    WESetSelection(4, 7, we());
    dragTo(4, at(6));
    EXPECT_EQ(text(), "one two three");
    EXPECT_EQ(selection(), (Selection{4, 7}));
    clickAt(at(5));
    EXPECT_EQ(selection(), (Selection{5, 5})) << "a click on the selection places the caret";
}

TEST_F(DragAndDropTest, APressOutsideTheSelectionSelectsAsADragDoes) {
    setText("one two three");
    WESetSelection(4, 7, we());
    dragTo(8, at(12));
    EXPECT_EQ(text(), "one two three");
    EXPECT_EQ(selection(), (Selection{8, 12}));
}

TEST_F(DragAndDropTest, AReadOnlyEngineTakesNoDrop) {
    setText("one two three");
    WESetSelection(4, 7, we());
    WEFeatureFlag(weFReadOnly, weBitSet, we());
    dragTo(5, at(13));
    EXPECT_EQ(text(), "one two three");
}

// A drag of another's text whose mouse is at a point of the world (an offscreen port takes
// screen coordinates).
class DropIntoWorldTest : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        makeEngine(240, 40, Wrap::Yes, enginetest::kFeatures | weDoDragAndDrop);
        ASSERT_EQ(NewDrag(&drag_), noErr);
        AddDragItemFlavor(drag_, 1, 'TEXT', "new ", 4, 0);
    }
    void TearDown() override {
        DisposeDrag(drag_);
        enginetest::EngineWorld::TearDown();
    }
    void mouseAt(int h, int v) { qvplat::Drag::live(drag_)->mouse = inputtest::point(h, v); }

    DragRef drag_ = nullptr;
};

TEST_F(DropIntoWorldTest, TheCaretShowsWhereTheTextWouldGoAndTheDropCopiesItThere) {
    setText("abc  def");
    WEDeactivate(we());
    WEUpdate(nullptr, we());
    const int dropX = 4 + TextWidth("abc ", 0, 4);
    ASSERT_TRUE(WECanAcceptDrag(drag_, we()));
    mouseAt(dropX + 1, 10);
    EXPECT_EQ(WETrackDrag(kDragTrackingEnterHandler, drag_, we()), noErr);
    EXPECT_EQ(pixel(dropX, 10), 0x000000u) << "the drop caret, in an inactive engine";
    EXPECT_EQ(WETrackDrag(kDragTrackingLeaveHandler, drag_, we()), noErr);
    EXPECT_EQ(pixel(dropX, 10), 0xFFFFFFu) << "gone when the drag left";
    EXPECT_EQ(WEReceiveDrag(drag_, we()), noErr);
    EXPECT_EQ(text(), "abc new  def");
    EXPECT_EQ(selection(), (Selection{4, 8}));
    DragActions action = 0;
    GetDragDropAction(drag_, &action);
    EXPECT_EQ(action, kDragActionCopy);
}

TEST_F(DropIntoWorldTest, WithoutTheFeatureOrWhileReadOnlyNoDragIsTaken) {
    setText("abc");
    WEFeatureFlag(weFReadOnly, weBitSet, we());
    EXPECT_FALSE(WECanAcceptDrag(drag_, we()));
    EXPECT_EQ(WEReceiveDrag(drag_, we()), dragNotAcceptedErr);
    WEFeatureFlag(weFReadOnly, weBitClear, we());
    WEFeatureFlag(weFDragAndDrop, weBitClear, we());
    EXPECT_EQ(WEReceiveDrag(drag_, we()), dragNotAcceptedErr);
    EXPECT_EQ(text(), "abc");
}

}  // namespace
