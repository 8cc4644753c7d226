#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/ViewTestSupport.h"
#include "QV_Lib/Windows/QV_ViewUtils.h"

namespace {

using viewtest::addView;
using viewtest::OwnedView;

class QV_ViewUtilsTest : public viewtest::ViewsTest {};

std::string show(const Rect& r) {
    return "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " +
           std::to_string(r.bottom) + ", " + std::to_string(r.right) + "}";
}

// A parent holding controls with IDs ('test', 1) and ('test', 2), the second one level down.
struct ControlTree {
    OwnedView parent;
    HIViewRef first = addView(parent);
    HIViewRef box = addView(parent);
    HIViewRef second = addView(box);

    ControlTree() {
        const ControlID firstID{'test', 1}, secondID{'test', 2};
        SetControlID(first, &firstID);
        SetControlID(second, &secondID);
        SetControl32BitMaximum(first, 100);
        SetControl32BitMaximum(second, 100);
        SetControl32BitValue(second, 42);
    }
};

TEST_F(QV_ViewUtilsTest, EqualControlIDComparesSignatureAndNumber) {
    const ControlID id{'test', 1};
    struct Case {
        const char* label;
        ControlID other;
        bool expected;
    };
    const Case cases[] = {
        {"same", {'test', 1}, true},
        {"number differs", {'test', 2}, false},
        {"signature differs", {'tesu', 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(QV_EqualControlID(&id, &c.other), c.expected) << c.label;
    EXPECT_FALSE(QV_EqualControlID(&id, nullptr)) << "a missing ID equals nothing";
}

TEST_F(QV_ViewUtilsTest, ValuesAreFoundByIDAnywhereUnderTheParent) {
    ControlTree tree;
    EXPECT_EQ(QV_GetControlValue(tree.parent, 'test', 2), 42) << "found one level down";
    EXPECT_EQ(QV_SetControlValue(tree.parent, 'test', 1, 7), noErr);
    EXPECT_EQ(GetControl32BitValue(tree.first), 7);
    EXPECT_EQ(QV_SetControlValue(tree.parent, 'test', 1, 500), noErr);
    EXPECT_EQ(GetControl32BitValue(tree.first), 100) << "the control keeps its own limits";
}

TEST_F(QV_ViewUtilsTest, MissingControlReadsOneAndSettingAnswersTheSearchStatus) {
    ControlTree tree;
    struct Case {
        const char* label;
        HIViewRef parent;
        OSType signature;
        SInt32 number;
        OSStatus setStatus;
    };
    const Case cases[] = {
        {"no view has the number", tree.parent, 'test', 3, errUnknownControl},
        {"no view has the signature", tree.parent, 'tesu', 1, errUnknownControl},
        {"outside the parent", tree.box, 'test', 1, errUnknownControl},
        {"no parent", nullptr, 'test', 1, paramErr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QV_GetControlValue(c.parent, c.signature, c.number), 1) << c.label;
        EXPECT_EQ(QV_SetControlValue(c.parent, c.signature, c.number, 9), c.setStatus) << c.label;
    }
    EXPECT_EQ(GetControl32BitValue(tree.first), 0) << "no control should have been set";
}

TEST_F(QV_ViewUtilsTest, EnableControlEnablesOrDisables) {
    OwnedView view;
    EXPECT_EQ(QV_EnableControl(view, false), noErr);
    EXPECT_FALSE(IsControlEnabled(view));
    EXPECT_EQ(QV_EnableControl(view, true), noErr);
    EXPECT_TRUE(IsControlEnabled(view));
    EXPECT_EQ(QV_EnableControl(nullptr, true), paramErr) << "the platform's status passes on";
}

TEST_F(QV_ViewUtilsTest, ConvertQDRectMovesTheRectangleBetweenViews) {
    OwnedView parent(CGRectMake(0, 0, 400, 300));
    HIViewRef child = addView(parent, CGRectMake(100, 50, 200, 100));
    OwnedView stranger;
    Rect rect{.top = 10, .left = 20, .bottom = 30, .right = 60};
    EXPECT_EQ(QV_ConvertQDRect(&rect, child, parent), noErr);
    EXPECT_EQ(show(rect), show(Rect{60, 120, 80, 160}));
    EXPECT_EQ(QV_ConvertQDRect(&rect, parent, child), noErr);
    EXPECT_EQ(show(rect), show(Rect{10, 20, 30, 60})) << "and back";

    EXPECT_EQ(QV_ConvertQDRect(&rect, child, stranger), paramErr) << "views of two trees";
    EXPECT_EQ(show(rect), show(Rect{10, 20, 30, 60})) << "a failed conversion changes nothing";
    EXPECT_EQ(QV_ConvertQDRect(nullptr, child, parent), paramErr);
}

}  // namespace
