#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

// A view with `parts` focusable parts that steps through them as the platform asks, and
// records each request as "<name> <part asked>".
class Focusable {
public:
    Focusable(HIViewRef view, std::string name, Sequence& log, ControlFocusPart parts = 1)
        : name_(std::move(name)), log_(log), parts_(parts) {
        const EventTypeSpec type = control(kEventControlSetFocusPart);
        InstallEventHandler(HIObjectGetEventTarget(view), handle, 1, &type, this, &handler_);
    }
    ~Focusable() { RemoveEventHandler(handler_); }
    Focusable(const Focusable&) = delete;
    Focusable& operator=(const Focusable&) = delete;

    ControlFocusPart current() const { return current_; }

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<Focusable*>(userData);
        ControlFocusPart part = 0;
        GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part,
                          nullptr, &part);
        self->log_.push_back(self->name_ + " " + std::to_string(part));
        self->current_ = self->next(part);
        SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof self->current_,
                          &self->current_);
        return noErr;
    }

    ControlFocusPart next(ControlFocusPart asked) const {
        switch (asked) {
            case kControlFocusNoPart:
                return kControlFocusNoPart;
            case kControlFocusNextPart:
                return current_ < parts_ ? current_ + 1 : 0;
            case kControlFocusPrevPart:
                return current_ == 0 ? parts_ : current_ - 1;
            default:
                return asked <= parts_ ? asked : 0;
        }
    }

    std::string name_;
    Sequence& log_;
    ControlFocusPart parts_;
    ControlFocusPart current_ = 0;
    EventHandlerRef handler_ = nullptr;
};

class KeyboardFocusTest : public ViewsTest {
protected:
    KeyboardFocusTest() {
        qvplat::View::attachToWindow(*qvplat::View::cast(root_->get()), window_.ref(),
                                     window_.target());
    }
    // The tree goes before the fixture checks for leaks.
    void TearDown() override {
        qvplat::View::detachFromWindow(*qvplat::View::cast(root_->get()));
        root_.reset();
        ViewsTest::TearDown();
    }

    HIViewRef focused() {
        ControlRef control = reinterpret_cast<ControlRef>(&log_);  // sentinel
        EXPECT_EQ(GetKeyboardFocus(window_.ref(), &control), noErr);
        return control;
    }

    Sequence log_;
    EventRecorder recorder_;
    FakeWindow window_{recorder_};
    std::unique_ptr<OwnedView> root_ = std::make_unique<OwnedView>();
    HIViewRef root() const { return root_->get(); }
};

TEST_F(KeyboardFocusTest, TheFocusMovesAndThePreviousViewLosesIt) {
    HIViewRef first = addView(root());
    HIViewRef second = addView(root());
    Focusable a(first, "a", log_);
    Focusable b(second, "b", log_);
    EXPECT_EQ(focused(), nullptr);
    ASSERT_EQ(SetKeyboardFocus(window_.ref(), first, kControlEditTextPart - 4), noErr);
    EXPECT_EQ(focused(), first);
    ASSERT_EQ(SetKeyboardFocus(window_.ref(), second, 1), noErr);
    EXPECT_EQ(focused(), second);
    ASSERT_EQ(ClearKeyboardFocus(window_.ref()), noErr);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(log_, (Sequence{"a 1", "a 0", "b 1", "b 0"}));
}

TEST_F(KeyboardFocusTest, AViewThatRefusesOrCannotTakeTheFocusLeavesNone) {
    HIViewRef plain = addView(root());
    HIViewRef hidden = addView(root(), {}, false);
    HIViewRef taker = addView(root());
    Focusable hiddenTaker(hidden, "hidden", log_);
    Focusable t(taker, "taker", log_);
    EXPECT_EQ(SetKeyboardFocus(window_.ref(), hidden, 1), errCouldntSetFocus);
    ASSERT_EQ(SetKeyboardFocus(window_.ref(), taker, 1), noErr);
    EXPECT_EQ(SetKeyboardFocus(window_.ref(), plain, 1), errCouldntSetFocus)
        << "a view that does not answer takes no focus";
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(log_, (Sequence{"taker 1", "taker 0"}));
}

TEST_F(KeyboardFocusTest, AdvancingStepsThroughPartsThenViewsInTheOrderAddedAndWraps) {
    HIViewRef first = addView(root());
    HIViewRef disabled = addView(root());
    HIViewRef second = addView(root());
    DisableControl(disabled);
    Focusable a(first, "a", log_, 2);
    Focusable skipped(disabled, "disabled", log_);
    Focusable b(second, "b", log_);

    std::vector<HIViewRef> visits;
    for (int step = 0; step < 4; ++step) {
        ASSERT_EQ(HIViewAdvanceFocus(root(), 0), noErr);
        visits.push_back(focused());
    }
    EXPECT_EQ(visits, (std::vector<HIViewRef>{first, first, second, first}));
    EXPECT_EQ(log_, (Sequence{"a -1", "a -1", "a -1", "b -1", "a 0", "b -1", "a -1", "b 0"}));
}

TEST_F(KeyboardFocusTest, ShiftAdvancesBackwards) {
    HIViewRef first = addView(root());
    HIViewRef second = addView(root());
    Focusable a(first, "a", log_);
    Focusable b(second, "b", log_);
    ASSERT_EQ(HIViewAdvanceFocus(root(), shiftKey), noErr);
    EXPECT_EQ(focused(), second);
    ASSERT_EQ(HIViewAdvanceFocus(root(), shiftKey), noErr);
    EXPECT_EQ(focused(), first);
}

TEST_F(KeyboardFocusTest, AdvancingWithNothingToFocusLeavesNone) {
    addView(root());
    EXPECT_EQ(HIViewAdvanceFocus(root(), 0), errCouldntSetFocus);
    EXPECT_EQ(focused(), nullptr);
}

TEST_F(KeyboardFocusTest, RemovingTheFocusedViewTakesTheFocusWithIt) {
    HIViewRef holder = addView(root());
    HIViewRef inner = addView(holder);
    Focusable f(inner, "inner", log_);
    ASSERT_EQ(SetKeyboardFocus(window_.ref(), inner, 1), noErr);
    HIViewRemoveFromSuperview(holder);
    EXPECT_EQ(focused(), nullptr);
    DisposeControl(holder);
}

TEST_F(KeyboardFocusTest, ViewsOfAnotherTreeAndUnknownWindowsAreRefused) {
    OwnedView elsewhere;
    EXPECT_EQ(SetKeyboardFocus(window_.ref(), elsewhere, 1), paramErr);
    int other = 0;
    WindowRef unknown = reinterpret_cast<WindowRef>(&other);
    ControlRef control = nullptr;
    EXPECT_EQ(GetKeyboardFocus(unknown, &control), errInvalidWindowRef);
    EXPECT_EQ(ClearKeyboardFocus(unknown), errInvalidWindowRef);
}

}  // namespace
