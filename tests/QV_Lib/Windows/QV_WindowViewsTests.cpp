#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/StandardControls.h"
#include "QV_Lib/Windows/QV_WindowViews.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using windowtest::contentViewOf;
using windowtest::OwnedWindow;

constexpr OSType kToolbarKind = 'tbar';
constexpr OSType kSearchFieldKind = 'srfd';

class QV_WindowViewsTest : public eventtest::EventsTest {};

// A new view of the kind, added in front of the parent's other subviews; the parent owns it.
HIViewRef addViewOfKind(HIViewRef parent, OSType kind) {
    HIViewRef view = qvplat::createStandardControl(ControlKind{kControlKindSignatureApple, kind});
    HIViewSetVisible(view, true);
    EXPECT_EQ(HIViewAddSubview(parent, view), noErr);
    return view;
}

TEST_F(QV_WindowViewsTest, ContentViewIsTheOneWithTheWindowContentID) {
    for (WindowClass windowClass : {kDocumentWindowClass, kPlainWindowClass}) {
        OwnedWindow window(windowClass, kWindowNoAttributes);
        EXPECT_EQ(QV_GetContentView(window), contentViewOf(window)) << "class " << windowClass;
        EXPECT_NE(QV_GetContentView(window), nullptr);
    }
    EXPECT_EQ(QV_GetContentView(nullptr), nullptr);
}

TEST_F(QV_WindowViewsTest, ToolbarViewIsTheFrontmostRootSubviewOfItsKind) {
    OwnedWindow window;
    HIViewRef root = HIViewGetRoot(window);
    EXPECT_EQ(QV_GetToolbarView(window), nullptr) << "a new window has none";
    addViewOfKind(contentViewOf(window), kToolbarKind);
    EXPECT_EQ(QV_GetToolbarView(window), nullptr) << "only the root's own subviews count";
    addViewOfKind(root, kToolbarKind);
    HIViewRef front = addViewOfKind(root, kToolbarKind);
    addViewOfKind(root, kSearchFieldKind);
    EXPECT_EQ(QV_GetToolbarView(window), front) << "the first toolbar view in the root's order";
    EXPECT_EQ(QV_GetToolbarView(nullptr), nullptr);
}

TEST_F(QV_WindowViewsTest, EnableToolbarItemsChangesTheWholeToolbarView) {
    OwnedWindow window;
    EXPECT_EQ(QV_EnableToolbarItems(window, false), noErr) << "no toolbar is no failure";
    HIViewRef toolbar = addViewOfKind(HIViewGetRoot(window), kToolbarKind);
    HIViewRef item = addViewOfKind(toolbar, kControlKindHIView);
    EXPECT_EQ(QV_EnableToolbarItems(window, false), noErr);
    EXPECT_FALSE(IsControlEnabled(toolbar));
    EXPECT_FALSE(IsControlEnabled(item)) << "the items go with their toolbar";
    EXPECT_TRUE(IsControlEnabled(contentViewOf(window)));
    EXPECT_EQ(QV_EnableToolbarItems(window, true), noErr);
    EXPECT_TRUE(IsControlEnabled(item));
}

TEST_F(QV_WindowViewsTest, EnableWindowButtonsChangesEveryButtonAndNothingElse) {
    OwnedWindow window;  // close, minimize and zoom
    HIViewRef root = HIViewGetRoot(window);
    auto button = [root](SInt32 number) {
        HIViewRef view = nullptr;
        HIViewFindByID(root, HIViewID{kEventClassWindow, number}, &view);
        return view;
    };
    const SInt32 buttons[] = {kWindowCloseButtonID, kWindowCollapseButtonID, kWindowZoomButtonID};
    EXPECT_EQ(QV_EnableWindowButtons(window, false), noErr);
    for (SInt32 number : buttons) {
        ASSERT_NE(button(number), nullptr) << "button " << number;
        EXPECT_FALSE(IsControlEnabled(button(number))) << "button " << number;
    }
    EXPECT_TRUE(IsControlEnabled(contentViewOf(window))) << "the content is no window button";
    EXPECT_EQ(QV_EnableWindowButtons(window, true), noErr);
    for (SInt32 number : buttons) EXPECT_TRUE(IsControlEnabled(button(number)));

    OwnedWindow plain(kPlainWindowClass, kWindowNoAttributes);
    EXPECT_EQ(QV_EnableWindowButtons(plain, false), noErr) << "a window without buttons";
    EXPECT_EQ(QV_EnableWindowButtons(nullptr, false), noErr);
}

TEST_F(QV_WindowViewsTest, SearchFieldIsTheFirstSubviewOfAToolbarItem) {
    struct Case {
        const char* label;
        // Builds the toolbar's items; answers the search field expected, or null.
        HIViewRef (*build)(HIViewRef toolbar);
    };
    const Case cases[] = {
        {"the first subview of the second item",
         [](HIViewRef toolbar) {
             HIViewRef item = addViewOfKind(toolbar, kControlKindHIView);
             addViewOfKind(toolbar, kControlKindHIView);  // in front, holding nothing
             return addViewOfKind(item, kSearchFieldKind);
         }},
        {"behind another subview of its item",
         [](HIViewRef toolbar) {
             HIViewRef item = addViewOfKind(toolbar, kControlKindHIView);
             addViewOfKind(item, kSearchFieldKind);
             addViewOfKind(item, kControlKindPushButton);
             return HIViewRef{nullptr};
         }},
        {"an item of the search field's kind itself",
         [](HIViewRef toolbar) {
             addViewOfKind(toolbar, kSearchFieldKind);
             return HIViewRef{nullptr};
         }},
        {"deeper than an item's first subview",
         [](HIViewRef toolbar) {
             HIViewRef item = addViewOfKind(toolbar, kControlKindHIView);
             addViewOfKind(addViewOfKind(item, kControlKindHIView), kSearchFieldKind);
             return HIViewRef{nullptr};
         }},
    };
    for (const Case& c : cases) {
        OwnedWindow window;
        HIViewRef expected = c.build(addViewOfKind(HIViewGetRoot(window), kToolbarKind));
        EXPECT_EQ(QV_GetSearchField(window), expected) << c.label;
        EXPECT_EQ(QV_IsSearchFieldAvailable(window), expected != nullptr) << c.label;
    }
    OwnedWindow bare;
    EXPECT_EQ(QV_GetSearchField(bare), nullptr) << "no toolbar";
    EXPECT_FALSE(QV_IsSearchFieldAvailable(nullptr));
}

}  // namespace
