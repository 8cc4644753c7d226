#include <gtest/gtest.h>

#include <vector>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

std::vector<HIViewRef> frontToBack(HIViewRef parent) {
    std::vector<HIViewRef> order;
    for (HIViewRef view = HIViewGetFirstSubview(parent); view; view = HIViewGetNextView(view)) {
        order.push_back(view);
    }
    return order;
}

std::vector<HIViewRef> backToFront(HIViewRef parent) {
    std::vector<HIViewRef> order;
    for (HIViewRef view = HIViewGetLastSubview(parent); view; view = HIViewGetPreviousView(view)) {
        order.push_back(view);
    }
    return order;
}

using ViewTree = ViewsTest;

TEST_F(ViewTree, NewSubviewGoesInFrontAndSiblingsWalkBothWays) {
    OwnedView root;
    HIViewRef first = addView(root);
    HIViewRef second = addView(root);
    HIViewRef third = addView(root);
    EXPECT_EQ(frontToBack(root), (std::vector<HIViewRef>{third, second, first}));
    EXPECT_EQ(backToFront(root), (std::vector<HIViewRef>{first, second, third}));
    EXPECT_EQ(HIViewGetSuperview(second), root.get());
    EXPECT_EQ(HIViewCountSubviews(root), 3);
}

TEST_F(ViewTree, ZOrderMovesAViewAboveOrBelowASiblingOrToAnEnd) {
    struct Case {
        const char* label;
        UInt32 op;
        int other;  // index in {a, b, c} or -1 for none
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"above c", kHIViewZOrderAbove, 2, {0, 2, 1}},
        {"above all", kHIViewZOrderAbove, -1, {0, 2, 1}},
        {"below b", kHIViewZOrderBelow, 1, {1, 2, 0}},
        {"below all", kHIViewZOrderBelow, -1, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        OwnedView root;
        HIViewRef views[] = {addView(root), addView(root), addView(root)};  // front: c, b, a
        HIViewRef other = c.other < 0 ? nullptr : views[c.other];
        HIViewRef moved = c.op == kHIViewZOrderAbove ? views[0] : views[2];
        ASSERT_EQ(HIViewSetZOrder(moved, c.op, other), noErr) << c.label;
        std::vector<HIViewRef> expected;
        for (int index : c.expected) expected.push_back(views[index]);
        EXPECT_EQ(frontToBack(root), expected) << c.label;
    }
}

TEST_F(ViewTree, RemovingAViewHandsItsReferenceBack) {
    OwnedView root;
    HIViewRef child = addView(root);
    addView(child);
    EXPECT_EQ(HIViewRemoveFromSuperview(child), noErr);
    EXPECT_EQ(HIViewGetSuperview(child), nullptr);
    EXPECT_EQ(HIViewGetFirstSubview(root), nullptr);
    EXPECT_EQ(CFGetRetainCount(child), 1);
    EXPECT_TRUE(IsValidControlHandle(child)) << "the view outlives its old superview";
    DisposeControl(child);
    EXPECT_FALSE(IsValidControlHandle(child));
}

TEST_F(ViewTree, DestroyingAViewDestroysEverythingBelowIt) {
    std::size_t before = qvplat::Object::liveCount();
    HIViewRef grandchild = nullptr;
    {
        OwnedView root;
        HIViewRef child = addView(root);
        grandchild = addView(child);
        EXPECT_EQ(qvplat::Object::liveCount(), before + 3);
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
    EXPECT_FALSE(IsValidControlHandle(grandchild));
}

TEST_F(ViewTree, AViewCannotHoldItselfOrOneOfItsSuperviews) {
    OwnedView root;
    HIViewRef child = addView(root);
    HIViewRef grandchild = addView(child);
    EXPECT_EQ(HIViewAddSubview(child, child), errCantEmbedIntoSelf);
    EXPECT_EQ(HIViewAddSubview(grandchild, root), errCantEmbedIntoSelf);
    EXPECT_EQ(HIViewGetSuperview(child), root.get());
}

TEST_F(ViewTree, MovingAViewToAnotherSuperviewLeavesTheOldOne) {
    OwnedView root;
    HIViewRef left = addView(root);
    HIViewRef right = addView(root);
    HIViewRef moved = addView(left);
    ASSERT_EQ(HIViewAddSubview(right, moved), noErr);
    EXPECT_EQ(HIViewGetFirstSubview(left), nullptr);
    EXPECT_EQ(HIViewGetSuperview(moved), right);
    EXPECT_EQ(CFGetRetainCount(moved), 1) << "still one reference, now the new superview's";
}

TEST_F(ViewTree, EventsGoUpThroughTheSuperviewsToTheWindow) {
    EventRecorder seen;
    FakeWindow window(seen);
    OwnedView root;
    qvplat::View::attachToWindow(*qvplat::View::cast(root.get()), window.ref(), window.target());
    HIViewRef child = addView(root);
    HIViewRef grandchild = addView(child);
    seen.install(HIObjectGetEventTarget(root), "root");
    seen.install(HIObjectGetEventTarget(child), "child");
    eventtest::ScopedEvent command;
    SendEventToEventTarget(command.get(), HIObjectGetEventTarget(grandchild));
    EXPECT_EQ(seen.sequence(), (Sequence{"child", "root", "window standard"}));
    qvplat::View::detachFromWindow(*qvplat::View::cast(root.get()));
}

TEST_F(ViewTree, ViewsLearnTheirWindowFromTheRootAndHearWhenItChanges) {
    EventRecorder seen;
    FakeWindow window(seen);
    OwnedView root;
    HIViewRef child = addView(root);
    WindowRef previous = reinterpret_cast<WindowRef>(&seen);  // sentinels
    WindowRef current = previous;
    seen.install(HIObjectGetEventTarget(child), "child changed", CallNext::No, noErr,
                 {control(kEventControlOwningWindowChanged)},
                 [&](EventHandlerCallRef, EventRef event) {
                     GetEventParameter(event, kEventParamControlOriginalOwningWindow, typeWindowRef,
                                       nullptr, sizeof previous, nullptr, &previous);
                     GetEventParameter(event, kEventParamControlCurrentOwningWindow, typeWindowRef,
                                       nullptr, sizeof current, nullptr, &current);
                 });
    qvplat::View::attachToWindow(*qvplat::View::cast(root.get()), window.ref(), window.target());
    HIViewRef late = addView(child);
    EXPECT_EQ(GetControlOwner(child), window.ref());
    EXPECT_EQ(GetControlOwner(late), window.ref()) << "a view added later learns it too";
    EXPECT_EQ(HIViewGetRoot(window.ref()), root.get());
    EXPECT_EQ(seen.sequence(), (Sequence{"child changed"}));
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(current, window.ref());

    HIViewRemoveFromSuperview(child);
    EXPECT_EQ(GetControlOwner(child), nullptr);
    EXPECT_EQ(GetControlOwner(late), nullptr);
    EXPECT_EQ(previous, window.ref());
    EXPECT_EQ(current, nullptr);
    DisposeControl(child);
    qvplat::View::detachFromWindow(*qvplat::View::cast(root.get()));
    EXPECT_EQ(HIViewGetRoot(window.ref()), nullptr);
}

TEST_F(ViewTree, ControlIDsAreFoundDepthFirstInSubviewOrder) {
    EventRecorder seen;
    FakeWindow window(seen);
    OwnedView root;
    HIViewRef back = addView(root);
    HIViewRef inner = addView(back);
    HIViewRef front = addView(root);
    const ControlID shared{'test', 1};
    const ControlID unique{'test', 2};
    SetControlID(inner, &shared);
    SetControlID(front, &shared);
    SetControlID(back, &unique);
    ControlID read{'xxxx', -1};
    EXPECT_EQ(GetControlID(back, &read), noErr);
    EXPECT_EQ(read.signature, unique.signature);
    EXPECT_EQ(read.id, unique.id);

    HIViewRef found = nullptr;
    EXPECT_EQ(HIViewFindByID(root, shared, &found), noErr);
    EXPECT_EQ(found, front) << "the frontmost subtree is searched first";
    EXPECT_EQ(HIViewFindByID(back, shared, &found), noErr);
    EXPECT_EQ(found, inner);
    EXPECT_EQ(HIViewFindByID(root, ControlID{'test', 3}, &found), errUnknownControl);
    EXPECT_EQ(found, nullptr);

    ControlRef control = nullptr;
    EXPECT_EQ(GetControlByID(window.ref(), &unique, &control), errInvalidWindowRef);
    qvplat::View::attachToWindow(*qvplat::View::cast(root.get()), window.ref(), window.target());
    EXPECT_EQ(GetControlByID(window.ref(), &unique, &control), noErr);
    EXPECT_EQ(control, back);
    qvplat::View::detachFromWindow(*qvplat::View::cast(root.get()));
}

TEST_F(ViewTree, NullAndForeignReferencesAreRefused) {
    EXPECT_EQ(HIViewAddSubview(nullptr, nullptr), paramErr);
    EXPECT_EQ(HIViewGetSuperview(nullptr), nullptr);
    EXPECT_EQ(HIViewGetFirstSubview(nullptr), nullptr);
    EXPECT_EQ(HIViewRemoveFromSuperview(nullptr), paramErr);
    CFStringRef notAView = CFSTR("not a view");
    EXPECT_FALSE(IsValidControlHandle(
        reinterpret_cast<ControlRef>(const_cast<void*>(static_cast<const void*>(notAView)))));
}

}  // namespace
