// A window showing a tool's toolbar as the window server draws it: image buttons (one disabled),
// a push button and a search field holding text, in each display mode and the small size, and
// an image button held down; compared with the references in expected/ within the drawing
// tests' tolerance.

#include <gtest/gtest.h>

#include "Platform/Display/ScreenImage.h"
#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Toolbar/QV_CustomButtonToolbarItem.h"
#include "QV_Lib/Toolbar/QV_PushButtonToolbarItem.h"
#include "QV_Lib/Toolbar/QV_SearchFieldToolbarItem.h"
#include "QV_Lib/Windows/QV_WindowViews.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/QV_Lib/Toolbar/ToolbarTestSupport.h"

namespace {

using drawingtest::OwnedImage;
using qvtoolbartest::ListDelegate;
using qvtoolbartest::ToolbarWindow;

testing::AssertionResult matchesReference(cairo_surface_t* image, const std::string& name) {
    if (!image) return testing::AssertionFailure() << "no image of " << name;
    return qvtest::matchesExpectedImage(
        drawingtest::pixelsOf(image), qvtest::expectedImagePath("QV_Lib/Toolbar", name),
        drawingtest::kImageTolerance,
        [image](const std::string& to) { return qvplat::writePNG(image, to); });
}

class QVToolbarDrawing : public qvtoolbartest::PictureBundle,
                         public qvtoolbartest::PreferencesOpened,
                         public inputtest::InputTest {
protected:
    void SetUp() override {
        auto delegate = std::make_unique<ListDelegate>(
            std::vector<std::string>{"test.next", "test.back", "test.push", "test.search"},
            std::vector<std::string>{}, [](const std::string& identifier) {
                if (identifier == "test.next" || identifier == "test.back") {
                    const bool next = identifier == "test.next";
                    return CreateCustomButtonToolbarItem(
                        next ? CFSTR("test.next") : CFSTR("test.back"), 0, CFSTR("Next"),
                        next ? CFSTR("Next") : CFSTR("Back"), nullptr, next ? 'BtNx' : 'BtPr');
                }
                if (identifier == "test.push") {
                    return CreatePushButtonToolbarItem(CFSTR("test.push"), CFSTR("Push"), nullptr,
                                                       0);
                }
                return CreateSearchFieldToolbarItem(CFSTR("test.search"), 0, CFSTR("Search"),
                                                    nullptr, kHISearchFieldAttributesCancel,
                                                    nullptr, 0, CFSTR("Memos"));
            });
        shown = std::make_unique<ToolbarWindow>(std::move(delegate), 0);
        SetWindowTitleWithCFString(shown->window(), CFSTR("Memo"));
        shown->toolbar.EnableToolbarItem(CFSTR("test.back"), false);
        edittexttest::setText(QV_GetSearchField(shown->window()), "lunch");
        GetWindowToolbar(shown->window(), &toolbar);
    }
    void TearDown() override {
        shown.reset();
        inputtest::InputTest::TearDown();
    }

    std::unique_ptr<ToolbarWindow> shown;
    HIToolbarRef toolbar = nullptr;
};

TEST_F(QVToolbarDrawing, EachDisplayModeAndTheSmallSizeWithADisabledImageButton) {
    for (const toolbartest::DisplayLook& look : toolbartest::kDisplayLooks) {
        HIToolbarSetDisplayMode(toolbar, look.mode);
        HIToolbarSetDisplaySize(toolbar, look.size);
        OwnedImage image(qvplat::windowImage(shown->window()));
        const std::string reference = std::string("window-toolbar-") + look.name;
        EXPECT_TRUE(matchesReference(image.get(), reference)) << reference;
    }
}

TEST_F(QVToolbarDrawing, AHeldImageButtonShowsItsPushedPicture) {
    HIViewRef button = HIViewGetFirstSubview(qvtoolbartest::itemViewsOf(shown->window())[0]);
    qvplat::ScriptedInput::the().click(screenCenterOf(button));
    OwnedImage held(drawingtest::imageDuringScript(shown->window(), 0.025));
    EXPECT_TRUE(matchesReference(held.get(), "window-toolbar-button-held"));
    EXPECT_EQ(shown->commands, std::vector<UInt32>{'BtNx'});
}

}  // namespace
