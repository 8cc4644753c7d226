// The menu bar and an open menu as the window server draws them, compared with reference
// images within the tolerance of DrawingTestSupport.h (at most 0.5% of the pixels off by more
// than 24): the bar's titles, and a menu opened by a person with its items (a checked one,
// command keys, a disabled one, a separator, a submenu) and the one under the mouse selected.

#include <gtest/gtest.h>

#include "Platform/CoreFoundation/String.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using drawingtest::matchesReference;
using drawingtest::OwnedImage;
using inputtest::point;
using menutest::appendItem;

class MenuDrawingTest : public menutest::MenusTest {
protected:
    void SetUp() override {
        CreateNewMenu(128, 0, &file);
        SetMenuTitleWithCFString(file, CFSTR("File"));
        appendItem(file, "New", kHICommandNew);
        CreateNewMenu(129, 0, &edit);
        SetMenuTitleWithCFString(edit, qvplat::String::constant(u"編集"));
        appendItem(edit, "Undo 取り消し", kHICommandUndo);
        appendItem(edit, "-", 0, kMenuItemAttrSeparator);
        SetItemCmd(edit, appendItem(edit, "Copy コピー", kHICommandCopy), 'C');
        SetItemCmd(edit, appendItem(edit, "Paste", kHICommandPaste), 'V');
        DisableMenuItem(edit, appendItem(edit, "Clear", kHICommandClear));
        SetItemMark(edit, appendItem(edit, "Wrap lines"), kCheckCharCode);
        CreateNewMenu(130, 0, &width);
        appendItem(width, "Half-width");
        SetMenuItemHierarchicalMenu(edit, appendItem(edit, "Width 幅"), width);
        InsertMenu(file, 0);
        InsertMenu(edit, 0);
    }
    void TearDown() override {
        ClearMenuBar();
        ReleaseMenu(file);
        ReleaseMenu(edit);
        ReleaseMenu(width);
        menutest::MenusTest::TearDown();
    }

    RunningApplication application_;
    MenuRef file = nullptr;
    MenuRef edit = nullptr;
    MenuRef width = nullptr;
};

TEST_F(MenuDrawingTest, TheBarShowsItsTitles) {
    OwnedImage bar(drawingtest::cropped(qvplat::screenImage(), 0, 0, 200, 22));
    EXPECT_TRUE(matchesReference(bar.get(), "menu-bar"));
}

TEST_F(MenuDrawingTest, AMenuOpensUnderItsTitleWhileAPersonTracksItAndGoesAfter) {
    OwnedImage before(drawingtest::cropped(qvplat::screenImage(), 0, 0, 260, 190));
    // Press on the second title, drag down onto "Copy", then off the menu, and let go there.
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.mouseDown(point(70, 10));
    input.mouseDrag(point(90, 22 + 19 + 12 + 8));
    input.mouseDrag(point(600, 600));
    input.mouseUp(point(600, 600));
    OwnedImage during(drawingtest::imageDuringScript(nullptr, 0.075));
    ASSERT_TRUE(during.get());
    OwnedImage open(drawingtest::cropped(during.get(), 0, 0, 260, 190));
    EXPECT_TRUE(matchesReference(open.get(), "menu-open"));

    OwnedImage after(drawingtest::cropped(qvplat::screenImage(), 0, 0, 260, 190));
    EXPECT_EQ(qvtest::differingPixels(drawingtest::pixelsOf(after.get()), before.get(), 0), 0)
        << "the menu goes when the tracking ends";
}

}  // namespace
