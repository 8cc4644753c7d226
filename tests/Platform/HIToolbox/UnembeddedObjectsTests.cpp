#include <gtest/gtest.h>

#include "Platform/HIToolbox/HIToolbar.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using UnembeddedObjects = ViewsTest;

constexpr HIViewID kToolViewID{'TEST', 100};

TEST_F(UnembeddedObjects, FindsTheViewNoSuperviewHoldsAndNotOneEmbedded) {
    OwnedView root;
    HIViewRef embedded = addView(root);
    SetControlID(embedded, &kToolViewID);
    HIViewRef found = reinterpret_cast<HIViewRef>(1);
    EXPECT_EQ(HIViewFindUnembeddedByID(kToolViewID, &found), errUnknownControl);
    EXPECT_EQ(found, nullptr);

    OwnedView loose;
    SetControlID(loose, &kToolViewID);
    ASSERT_EQ(HIViewFindUnembeddedByID(kToolViewID, &found), noErr);
    EXPECT_EQ(found, loose.get());
    EXPECT_EQ(HIViewFindUnembeddedByID(HIViewID{'TEST', 101}, &found), errUnknownControl);
}

TEST_F(UnembeddedObjects, AViewGoneOrPlacedIsNoLongerFound) {
    HIViewRef found = nullptr;
    {
        OwnedView loose;
        SetControlID(loose, &kToolViewID);
        OwnedView pane;
        HIViewAddSubview(pane, loose);
        EXPECT_EQ(HIViewFindUnembeddedByID(kToolViewID, &found), errUnknownControl);
        HIViewRemoveFromSuperview(loose);
        EXPECT_EQ(HIViewFindUnembeddedByID(kToolViewID, &found), noErr);
    }
    EXPECT_EQ(HIViewFindUnembeddedByID(kToolViewID, &found), errUnknownControl);
}

TEST_F(UnembeddedObjects, FindsTheToolbarByItsIdentifierWhileItLives) {
    HIToolbarRef first = nullptr;
    HIToolbarRef second = nullptr;
    ASSERT_EQ(HIToolbarCreate(CFSTR("jp.quenvar.tests.one"), 0, &first), noErr);
    ASSERT_EQ(HIToolbarCreate(CFSTR("jp.quenvar.tests.two"), 0, &second), noErr);
    HIToolbarRef found = nullptr;
    ASSERT_EQ(HIToolbarFindByIdentifier(CFSTR("jp.quenvar.tests.two"), &found), noErr);
    EXPECT_EQ(found, second);
    CFRelease(second);
    EXPECT_EQ(HIToolbarFindByIdentifier(CFSTR("jp.quenvar.tests.two"), &found), paramErr);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(HIToolbarFindByIdentifier(CFSTR("jp.quenvar.tests.one"), &found), noErr);
    EXPECT_EQ(found, first);
    CFRelease(first);
}

}  // namespace
