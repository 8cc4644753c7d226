#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "QV_Lib/Windows/QV_ViewUtils.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/QV_Lib/Windows/NibBundle.h"

namespace {

using viewtest::addView;
using viewtest::OwnedView;

class QV_ViewUtilsTest : public viewtest::ViewsTest {};

std::string show(const Rect& r) {
    return "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " +
           std::to_string(r.bottom) + ", " + std::to_string(r.right) + "}";
}

std::string show(const HIRect& r) {
    return "{" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + " / " +
           std::to_string(r.size.width) + " x " + std::to_string(r.size.height) + "}";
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

TEST_F(QV_ViewUtilsTest, ControlStringsAreWrittenAndReadAsCopiesTheCallerOwns) {
    OwnedView parent;
    HIViewRef text =
        qvplat::createStandardControl({kControlKindSignatureApple, kControlKindStaticText});
    ASSERT_EQ(HIViewAddSubview(parent, text), noErr);
    const ControlID id{'test', 5};
    SetControlID(text, &id);
    HIViewRef plain = addView(parent);
    const ControlID plainID{'test', 6};
    SetControlID(plain, &plainID);

    CFStringRef written = qvplat::String::fromUTF8("電話番号");
    EXPECT_EQ(QV_SetControlString(parent, 'test', 5, written), noErr);
    CFRelease(written);  // the control keeps its own reference
    CFStringRef read = QV_GetControlString(parent, 'test', 5);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(qvplat::String::toUTF8(read), "電話番号");
    CFRelease(read);  // the fixture's leak check sees a missing or surplus release

    EXPECT_EQ(QV_GetControlString(parent, 'test', 6), nullptr) << "a view without text";
    EXPECT_EQ(QV_GetControlString(parent, 'test', 7), nullptr) << "no view has the ID";
    EXPECT_EQ(QV_SetControlString(parent, 'test', 7, CFSTR("x")), errUnknownControl);
}

// Views.nib's bundle is the main bundle, which the calls given no bundle use.
class QV_LoadViewFromNibTest : public nibtest::NibBundle, public QV_ViewUtilsTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(qvplat::WindowServer::the().windows().empty()) << "a window was left behind";
        QV_ViewUtilsTest::TearDown();
    }
};

TEST_F(QV_LoadViewFromNibTest, FoundViewLeavesItsWindowWithItsSubviewsAndTheCallerOwnsIt) {
    struct Case {
        const char* label;
        SInt32 number;
        bool fromMainBundle;
        HIRect frame;
        CFIndex subviews;
    };
    const Case cases[] = {
        {"a view of the content", 1, false, CGRectMake(10, 10, 200, 100), 1},
        {"a view deeper down", 2, false, CGRectMake(5, 5, 100, 17), 0},
        {"from the main bundle", 3, true, CGRectMake(10, 150, 100, 18), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HIViewRef view = QV_LoadViewFromNib('Test', c.number, CFSTR("Panel"), CFSTR("Views"),
                                            c.fromMainBundle ? nullptr : bundle());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(HIViewGetSuperview(view), nullptr);
        EXPECT_EQ(HIViewGetWindow(view), nullptr) << "the view should have left the window";
        EXPECT_TRUE(qvplat::WindowServer::the().windows().empty()) << "the window should be gone";
        ControlID id{0, 0};
        GetControlID(view, &id);
        EXPECT_EQ(id.id, c.number);
        HIRect frame{};
        HIViewGetFrame(view, &frame);
        EXPECT_EQ(show(frame), show(c.frame)) << "the frame the nib gives";
        EXPECT_EQ(HIViewCountSubviews(view), c.subviews);
        EXPECT_EQ(CFGetRetainCount(view), 1) << "one reference, the caller's";
        CFRelease(view);
    }
}

TEST_F(QV_LoadViewFromNibTest, WhatIsMissingGivesNullAndLeavesNothingBehind) {
    struct Case {
        const char* label;
        OSType signature;
        SInt32 number;
        CFStringRef window;
        CFStringRef nib;
    };
    const Case cases[] = {
        {"no view with the number", 'Test', 9, CFSTR("Panel"), CFSTR("Views")},
        {"no view with the signature", 'Tesu', 1, CFSTR("Panel"), CFSTR("Views")},
        {"the content view is no view under itself", kHIViewWindowContentID.signature,
         kHIViewWindowContentID.id, CFSTR("Panel"), CFSTR("Views")},
        {"no such window", 'Test', 1, CFSTR("Other"), CFSTR("Views")},
        {"a menu's name", 'Test', 1, CFSTR("Context"), CFSTR("Views")},
        {"no such nib", 'Test', 1, CFSTR("Panel"), CFSTR("Missing")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QV_LoadViewFromNib(c.signature, c.number, c.window, c.nib, bundle()), nullptr)
            << c.label;
        EXPECT_TRUE(qvplat::WindowServer::the().windows().empty()) << c.label;
    }
}

}  // namespace
