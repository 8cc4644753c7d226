// A drag followed by the window server from a press until the release: the views under the
// mouse hear of it through the control drag events, the one that likes it (or its nearest
// superview that does) is the target until the mouse leaves it, and the target's answer to the
// drop is what TrackDrag answers the sender. A press that does not move starts no drag.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Display/ScriptedInput.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/ThemeText.h"
#include "Platform/HIToolbox/Drag.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"

namespace {

using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using qvplat::ScriptedInput;

constexpr DragItemRef kItem = 1;

// Records "enter", "within", "leave" and "receive"; likes a drag when told to, and takes a drop
// with the status it is given, reading the drag's text and telling the sender it copied it. A
// view that does not like drags leaves every drag event to its superviews.
class DropTarget {
public:
    DropTarget(HIViewRef parent, HIRect frame, bool likes, OSStatus receives = noErr)
        : view_(viewtest::addView(parent, frame)), likes_(likes), receives_(receives) {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassControl, kEventControlDragEnter},
            {kEventClassControl, kEventControlDragWithin},
            {kEventClassControl, kEventControlDragLeave},
            {kEventClassControl, kEventControlDragReceive},
        };
        InstallEventHandler(HIObjectGetEventTarget(view_), &handle, std::size(kTypes), kTypes, this,
                            nullptr);
    }
    HIViewRef get() const { return view_; }
    const Sequence& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    const std::string& received() const { return received_; }
    Point droppedAt() const { return droppedAt_; }

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<DropTarget*>(userData);
        DragRef drag = nullptr;
        GetEventParameter(event, kEventParamDragRef, typeDragRef, nullptr, sizeof drag, nullptr,
                          &drag);
        switch (GetEventKind(event)) {
            case kEventControlDragEnter: {
                self->seen_.push_back("enter");
                if (!self->likes_) return eventNotHandledErr;
                const Boolean yes = true;
                return SetEventParameter(event, kEventParamControlWouldAcceptDrop, typeBoolean,
                                         sizeof yes, &yes);
            }
            case kEventControlDragWithin:
                self->seen_.push_back("within");
                break;
            case kEventControlDragLeave:
                self->seen_.push_back("leave");
                break;
            default:
                self->seen_.push_back("receive");
                if (self->likes_) return self->receive(drag);
                break;
        }
        return self->likes_ ? OSStatus{noErr} : OSStatus{eventNotHandledErr};
    }

    OSStatus receive(DragRef drag) {
        Size size = 0;
        EXPECT_EQ(GetFlavorDataSize(drag, kItem, 'utxt', &size), noErr);
        std::u16string units(static_cast<std::size_t>(size) / sizeof(char16_t), u'\0');
        EXPECT_EQ(GetFlavorData(drag, kItem, 'utxt', units.data(), &size, 0), noErr);
        received_ = std::string(units.begin(), units.end());
        GetDragMouse(drag, &droppedAt_, nullptr);
        if (receives_ == noErr) SetDragDropAction(drag, kDragActionCopy);
        return receives_;
    }

    HIViewRef view_;
    bool likes_;
    OSStatus receives_;
    Sequence seen_;
    std::string received_;
    Point droppedAt_{};
};

// On a press that moves, drags the word "memo" as 'TEXT' and notes what TrackDrag answered,
// the action the receiver took and the drag's attributes at the end.
class DragSource {
public:
    explicit DragSource(HIViewRef parent)
        : view_(viewtest::addView(parent, CGRectMake(10, 10, 100, 40))) {
        static constexpr EventTypeSpec kClick[] = {{kEventClassControl, kEventControlClick}};
        InstallEventHandler(HIObjectGetEventTarget(view_), &click, 1, kClick, this, nullptr);
    }
    bool dragged = false;
    OSErr status = 1;
    DragActions action = 99;
    DragAttributes attributes = 0;

private:
    static OSStatus click(EventHandlerCallRef, EventRef, void* userData) {
        auto* self = static_cast<DragSource*>(userData);
        SetPort(GetWindowPort(HIViewGetWindow(self->view_)));
        Point start{};
        GetMouse(&start);
        LocalToGlobal(&start);
        self->dragged = WaitMouseMoved(start);
        if (!self->dragged) return noErr;
        DragRef drag = nullptr;
        EXPECT_EQ(NewDrag(&drag), noErr);
        EXPECT_EQ(AddDragItemFlavor(drag, kItem, 'TEXT', "memo", 4, 0), noErr);
        const EventRecord press{.what = 1,
                                .message = 0,
                                .when = TickCount(),
                                .where = start,
                                .modifiers = static_cast<EventModifiers>(GetCurrentKeyModifiers())};
        self->status = TrackDrag(drag, &press, nullptr);
        GetDragDropAction(drag, &self->action);
        GetDragAttributes(drag, &self->attributes);
        DisposeDrag(drag);
        return noErr;
    }

    HIViewRef view_;
};

// The window's content is at (100, 100) on the screen; the source at (110, 110) to (210, 150).
class DragTrackingTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        inputtest::InputTest::SetUp();
        shown_ = std::make_unique<ShownWindow>();
        SetAutomaticControlDragTrackingEnabledForWindow(shown_->get(), true);
        source_ = std::make_unique<DragSource>(shown_->content());
    }
    void TearDown() override {
        source_.reset();
        shown_.reset();
        inputtest::InputTest::TearDown();
    }

    // A press on the source, moves through the points and the release at the last.
    static void dragThrough(std::initializer_list<Point> points) {
        ScriptedInput& input = ScriptedInput::the();
        input.mouseDown(point(150, 130));
        for (Point at : points) input.mouseDrag(at);
        input.mouseUp(*(points.end() - 1));
        playScript();
    }

    HIViewRef content() const { return shown_->content(); }

    std::unique_ptr<ShownWindow> shown_;
    std::unique_ptr<DragSource> source_;
};

TEST_F(DragTrackingTest, TheViewThatLikesTheDragFollowsItAndTakesTheDrop) {
    DropTarget target(content(), CGRectMake(200, 10, 100, 40), true);
    dragThrough({point(250, 130), point(310, 130), point(320, 135)});
    EXPECT_TRUE(source_->dragged);
    EXPECT_EQ(target.seen(), (Sequence{"enter", "within", "leave", "receive"}));
    EXPECT_EQ(target.received(), "memo") << "'utxt' made from the 'TEXT' put";
    EXPECT_EQ(target.droppedAt().h, 320);
    EXPECT_EQ(target.droppedAt().v, 135);
    EXPECT_EQ(source_->status, noErr);
    EXPECT_EQ(source_->action, kDragActionCopy);
    EXPECT_EQ(source_->attributes, kDragInsideSenderApplication | kDragInsideSenderWindow);
}

TEST_F(DragTrackingTest, ADropNobodyTakesIsNotAccepted) {
    DropTarget indifferent(content(), CGRectMake(200, 10, 100, 40), false);
    DropTarget refusing(content(), CGRectMake(200, 100, 100, 40), true, dragNotAcceptedErr);
    struct Case {
        const char* label;
        Point release;
        Sequence indifferentSaw;
        Sequence refusingSaw;
    };
    const Case cases[] = {
        {"over a view that does not like it", point(320, 130), {"enter"}, {}},
        {"over a view that refuses the drop", point(320, 220), {}, {"enter", "leave", "receive"}},
        {"over the content, which does not like it", point(350, 350), {}, {}},
        {"outside every window", point(700, 700), {}, {}},
    };
    for (const Case& c : cases) {
        dragThrough({c.release});
        EXPECT_EQ(source_->status, dragNotAcceptedErr) << c.label;
        EXPECT_EQ(source_->action, kDragActionNothing) << c.label;
        EXPECT_EQ(indifferent.seen(), c.indifferentSaw) << c.label;
        EXPECT_EQ(refusing.seen(), c.refusingSaw) << c.label;
        indifferent.clear();
        refusing.clear();
    }
}

// The drag events go on from a view that does not take them to its superviews.
TEST_F(DragTrackingTest, ASuperviewThatLikesTheDragTakesItForAViewThatDoesNot) {
    DropTarget outer(content(), CGRectMake(200, 10, 150, 80), true);
    DropTarget inner(outer.get(), CGRectMake(10, 10, 50, 30), false);
    DropTarget other(content(), CGRectMake(200, 150, 100, 40), true);
    dragThrough({point(320, 130), point(325, 130), point(320, 270)});
    EXPECT_EQ(inner.seen(), (Sequence{"enter", "within", "leave"}));
    EXPECT_EQ(outer.seen(), (Sequence{"enter", "within", "leave"}));
    EXPECT_EQ(other.seen(), (Sequence{"enter", "leave", "receive"}));
    EXPECT_EQ(source_->status, noErr);
}

TEST_F(DragTrackingTest, WithoutAutomaticTrackingTheWindowsViewsHearNothing) {
    DropTarget target(content(), CGRectMake(200, 10, 100, 40), true);
    SetAutomaticControlDragTrackingEnabledForWindow(shown_->get(), false);
    dragThrough({point(320, 130)});
    EXPECT_TRUE(target.seen().empty());
    EXPECT_EQ(source_->status, dragNotAcceptedErr);
}

TEST_F(DragTrackingTest, APressThatDoesNotMoveFarEnoughStartsNoDrag) {
    DropTarget target(content(), CGRectMake(200, 10, 100, 40), true);
    dragThrough({point(152, 131)});
    EXPECT_FALSE(source_->dragged);
    EXPECT_TRUE(target.seen().empty());
}

TEST_F(DragTrackingTest, ADragIntoAnotherWindowHasLeftTheSendersWindow) {
    ShownWindow other(windowtest::rect(100, 600, 300, 900));
    SetAutomaticControlDragTrackingEnabledForWindow(other.get(), true);
    DropTarget target(other.content(), CGRectMake(10, 10, 100, 40), true);
    dragThrough({point(300, 130), point(620, 130)});
    EXPECT_EQ(target.seen(), (Sequence{"enter", "leave", "receive"}));
    EXPECT_EQ(source_->status, noErr);
    EXPECT_EQ(source_->attributes, kDragInsideSenderApplication | kDragHasLeftSenderWindow);
}

// The field's text when its validation procedure was last called.
std::string gValidated;
void recordValidation(ControlRef field) { gValidated = edittexttest::textOf(field); }

// "memo" goes in where the mouse is, between "ab" and "cd", selected; a locked field takes
// nothing.
TEST_F(DragTrackingTest, AnEditTextTakesTheDroppedTextWhereTheMouseIsAndValidatesIt) {
    ControlRef field =
        edittexttest::makeField(shown_->get(), windowtest::rect(10, 200, 32, 380), "abcd");
    edittexttest::setProcedure(field, kControlEditTextValidationProcTag, &recordValidation);
    gValidated = "(not called)";
    const CFStringRef ab = CFSTR("ab");
    Point size{};
    GetThemeTextDimensions(ab, kThemeSystemFont, kThemeStateActive, false, &size, nullptr);
    const short x = static_cast<short>(300 + 3 + size.h);
    dragThrough({point(x, 120)});
    EXPECT_EQ(source_->status, noErr);
    EXPECT_EQ(source_->action, kDragActionCopy);
    EXPECT_EQ(edittexttest::textOf(field), "abmemocd");
    EXPECT_EQ(gValidated, "abmemocd") << "validated after the drop";
    const ControlEditTextSelectionRec selected = edittexttest::selectionOf(field);
    EXPECT_EQ(selected.selStart, 2);
    EXPECT_EQ(selected.selEnd, 6);

    edittexttest::setFlag(field, kControlEditTextLockedTag, true);
    gValidated = "(not called)";
    dragThrough({point(x, 120)});
    EXPECT_EQ(source_->status, dragNotAcceptedErr);
    EXPECT_EQ(edittexttest::textOf(field), "abmemocd");
    EXPECT_EQ(gValidated, "(not called)");
}

}  // namespace
