// Windows as the window server draws them, compared with their reference images within the
// tolerance of DrawingTestSupport.h (at most 0.5% of the pixels off by more than 24): a
// document window active and inactive, a utility window, a dialog, a sheet and alerts with
// their icons, a window with its drawer open; and a title bar's close button pressed under a
// person's hand.

#include <gtest/gtest.h>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using drawingtest::matchesReference;
using drawingtest::OwnedImage;
using inputtest::ShownWindow;
using qvplat::String;
using windowtest::rect;

class WindowFrameDrawingTest : public inputtest::InputTest {
protected:
    static void setTitle(WindowRef window, const char16_t* title) {
        SetWindowTitleWithCFString(window, String::constant(title));
    }
    static ControlRef button(WindowRef window, Rect bounds, const char16_t* title) {
        ControlRef made = nullptr;
        EXPECT_EQ(CreatePushButtonControl(window, &bounds, String::constant(title), &made), noErr);
        return made;
    }
    static void text(WindowRef window, Rect bounds, const char16_t* content) {
        ControlRef made = nullptr;
        EXPECT_EQ(
            CreateStaticTextControl(window, &bounds, String::constant(content), nullptr, &made),
            noErr);
    }
    // A document window holding a note and a button.
    static void fill(WindowRef window) {
        setTitle(window, u"メモ — 買い物リスト");
        text(window, rect(16, 16, 60, 260), u"牛乳、卵、パン。Milk, eggs and bread.");
        button(window, rect(120, 176, 140, 256), u"保存");
    }
};

TEST_F(WindowFrameDrawingTest, ADocumentWindowActiveAndInactive) {
    ShownWindow document(rect(100, 100, 250, 372));
    fill(document);
    OwnedImage active(qvplat::windowImage(document));
    EXPECT_TRUE(matchesReference(active.get(), "document-active"));

    ShownWindow front(rect(600, 900, 700, 1000));
    ASSERT_FALSE(IsWindowActive(document));
    OwnedImage inactive(qvplat::windowImage(document));
    EXPECT_TRUE(matchesReference(inactive.get(), "document-inactive"));
}

TEST_F(WindowFrameDrawingTest, AUtilityWindowHasASmallTitleBarAndLooksActive) {
    ShownWindow palette(rect(100, 100, 180, 280), kUtilityWindowClass,
                        kWindowStandardFloatingAttributes);
    setTitle(palette, u"Palette パレット");
    OwnedImage image(qvplat::windowImage(palette));
    EXPECT_TRUE(matchesReference(image.get(), "utility"));

    // A title that cannot stay centred begins where it would and runs on to the bar's end.
    setTitle(palette, u"A palette with a title longer than its bar");
    image.reset(qvplat::windowImage(palette));
    OwnedImage bar(drawingtest::cropped(image.get(), 0, 0, 180, 16));
    EXPECT_TRUE(matchesReference(bar.get(), "utility-long-title"));
}

TEST_F(WindowFrameDrawingTest, ADialogOnTheDialogBackground) {
    ShownWindow dialog(rect(100, 100, 230, 400), kMovableModalWindowClass, kWindowNoAttributes);
    setTitle(dialog, u"Preferences 環境設定");
    text(dialog, rect(16, 16, 52, 284), u"Keep a copy of each memo? 控えを残しますか。");
    ControlRef check = nullptr;
    Rect checkBounds = rect(58, 16, 76, 284);
    CreateCheckBoxControl(dialog, &checkBounds, String::constant(u"Every time 毎回"),
                          kControlCheckBoxCheckedValue, true, &check);
    ControlRef ok = button(dialog, rect(94, 204, 114, 284), u"OK");
    ControlRef cancel = button(dialog, rect(94, 112, 114, 192), u"キャンセル");
    SetWindowDefaultButton(dialog, ok);
    SetWindowCancelButton(dialog, cancel);
    OwnedImage image(qvplat::windowImage(dialog));
    EXPECT_TRUE(matchesReference(image.get(), "dialog"));
}

TEST_F(WindowFrameDrawingTest, ASheetAndAnAlert) {
    ShownWindow parent(rect(100, 100, 400, 600));
    AlertStdCFStringAlertParamRec params{};
    GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne);
    params.cancelText = kAlertDefaultCancelText;
    DialogRef sheet = nullptr;
    ASSERT_EQ(
        CreateStandardSheet(kAlertCautionAlert, String::constant(u"Save changes? 保存しますか?"),
                            String::constant(u"Your changes are lost if you don't."), &params,
                            nullptr, &sheet),
        noErr);
    ASSERT_EQ(ShowSheetWindow(GetDialogWindow(sheet), parent), noErr);
    OwnedImage sheetImage(qvplat::windowImage(GetDialogWindow(sheet)));
    EXPECT_TRUE(matchesReference(sheetImage.get(), "sheet"));
    HideSheetWindow(GetDialogWindow(sheet));
    DisposeWindow(GetDialogWindow(sheet));

    DialogRef alert = nullptr;
    ASSERT_EQ(
        CreateStandardAlert(kAlertStopAlert, String::constant(u"The memo could not be saved."),
                            String::constant(u"ディスクがいっぱいです。"), nullptr, &alert),
        noErr);
    ShowWindow(GetDialogWindow(alert));
    OwnedImage alertImage(qvplat::windowImage(GetDialogWindow(alert)));
    EXPECT_TRUE(matchesReference(alertImage.get(), "alert"));
    DisposeDialog(alert);

    ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, String::constant(u"Saved. 保存しました。"),
                                  nullptr, nullptr, &alert),
              noErr);
    ShowWindow(GetDialogWindow(alert));
    alertImage.reset(qvplat::windowImage(GetDialogWindow(alert)));
    OwnedImage icon(drawingtest::cropped(alertImage.get(), 16, 16, 72, 72));
    EXPECT_TRUE(matchesReference(icon.get(), "alert-note-icon"));
    DisposeDialog(alert);
}

// The drawer open on the right of its parent, just behind it, with its shadow, as the screen
// shows them.
TEST_F(WindowFrameDrawingTest, AWindowWithItsDrawerOpen) {
    ShownWindow parent(rect(140, 120, 300, 400));
    fill(parent);
    windowtest::OwnedWindow drawer(kDrawerWindowClass, kWindowNoAttributes, rect(0, 0, 130, 150));
    text(drawer, rect(12, 12, 32, 140), u"引き出し Drawer");
    ControlRef check = nullptr;
    Rect checkBounds = rect(40, 12, 58, 140);
    CreateCheckBoxControl(drawer, &checkBounds, String::constant(u"Keep 残す"),
                          kControlCheckBoxCheckedValue, true, &check);
    ASSERT_EQ(SetDrawerParent(drawer, parent), noErr);
    ASSERT_EQ(SetDrawerOffsets(drawer, 10, 10), noErr);
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), noErr);
    ASSERT_EQ(GetDrawerState(drawer), kWindowDrawerOpen);
    Rect both{};
    Rect drawerFrame{};
    GetWindowBounds(parent, kWindowStructureRgn, &both);
    GetWindowBounds(drawer, kWindowStructureRgn, &drawerFrame);
    UnionRect(&both, &drawerFrame, &both);
    const int shadow = 12;
    OwnedImage screen(drawingtest::cropped(qvplat::screenImage(), both.left - shadow,
                                           both.top - shadow, both.right - both.left + 2 * shadow,
                                           both.bottom - both.top + 2 * shadow));
    EXPECT_TRUE(matchesReference(screen.get(), "drawer-open"));
    CloseDrawer(drawer, false);
}

TEST_F(WindowFrameDrawingTest, ThePressedCloseButtonLooksPressedUntilReleased) {
    ShownWindow window(rect(100, 100, 200, 300));
    setTitle(window, u"Close me");
    const Rect close = windowtest::boundsOf(window, kWindowCloseBoxRgn);
    const Point onClose{.v = static_cast<short>((close.top + close.bottom) / 2),
                        .h = static_cast<short>((close.left + close.right) / 2)};
    // Pressed, then dragged off the button, so the release closes nothing.
    qvplat::ScriptedInput::the().mouseDown(onClose);
    qvplat::ScriptedInput::the().mouseDrag(inputtest::point(onClose.h + 100, onClose.v + 100));
    qvplat::ScriptedInput::the().mouseUp(inputtest::point(onClose.h + 100, onClose.v + 100));
    OwnedImage pressed(drawingtest::imageDuringScript(window, 0.025));
    ASSERT_TRUE(pressed.get());
    OwnedImage pressedBar(drawingtest::cropped(pressed.get(), 0, 0, 80, 22));
    EXPECT_TRUE(matchesReference(pressedBar.get(), "close-button-pressed"));
    ASSERT_TRUE(IsValidWindowPtr(window));
    OwnedImage after(qvplat::windowImage(window));
    OwnedImage afterBar(drawingtest::cropped(after.get(), 0, 0, 80, 22));
    EXPECT_GT(qvtest::differingPixels(drawingtest::pixelsOf(afterBar.get()), pressedBar.get(),
                                      drawingtest::kImageTolerance.shade),
              20)
        << "the pressed look goes with the mouse";
}

TEST_F(WindowFrameDrawingTest, AShownToolbarLiesBetweenTheTitleBarAndTheWholeContent) {
    ShownWindow document(rect(100, 100, 250, 372));
    fill(document);
    HIToolbarRef toolbar = nullptr;
    ASSERT_EQ(HIToolbarCreate(CFSTR("test.drawing.toolbar"), 0, &toolbar), noErr);
    SetWindowToolbar(document, toolbar);
    ShowHideWindowToolbar(document, true, false);
    Rect structure{};
    Rect content{};
    GetWindowBounds(document, kWindowStructureRgn, &structure);
    GetWindowBounds(document, kWindowContentRgn, &content);
    ASSERT_GT(content.top - structure.top, 22) << "the toolbar is shown";
    OwnedImage image(qvplat::windowImage(document));
    EXPECT_TRUE(matchesReference(image.get(), "document-with-toolbar"));
    const int band = 22 + (content.top - structure.top - 22) / 2;
    EXPECT_EQ(drawingtest::pixelAt(image.get(), 50, band), 0xFFE6E6E6u) << "the toolbar's grey";
    EXPECT_EQ(drawingtest::pixelAt(image.get(), 50, structure.bottom - structure.top - 2),
              0xFFFFFFFFu)
        << "the content's last row, drawn where the content is";
    SetWindowToolbar(document, nullptr);
    CFRelease(toolbar);
}

}  // namespace
