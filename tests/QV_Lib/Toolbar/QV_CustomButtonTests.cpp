// The image button and its toolbar item: the pictures from the main bundle drawn by state, the
// pushed picture while the button is held and the command on a release inside it, the
// toolbar's choice of the item, and the button's data.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "QV_Lib/Toolbar/QV_CustomButton.h"
#include "QV_Lib/Toolbar/QV_CustomButtonToolbarItem.h"
#include "Support/ExpectedImage.h"
#include "Support/QV_Lib/Toolbar/ToolbarTestSupport.h"

namespace {

using qvtoolbartest::itemAt;
using qvtoolbartest::itemViewsOf;
using qvtoolbartest::ListDelegate;
using qvtoolbartest::ToolbarWindow;

// A bitmap drawn into as a view is: the origin at the top left, y going down.
class ViewBitmap {
public:
    ViewBitmap(size_t width, size_t height) : width_(width), height_(height) {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        // The pixel layout is the one cairo calls ARGB32, which lets matches() pass the same bytes
        // on unconverted. With no buffer given and 0 as the row length, the context makes both
        // itself, so the row length is read back wherever the pixels are used.
        context_ =
            CGBitmapContextCreate(nullptr, width, height, 8, 0, space,
                                  kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        CGColorSpaceRelease(space);
        // Together the two steps map a view's y to height minus y. In a bitmap 25 high, y = 0
        // lands at 25, the top edge, and y = 25 at 0. Scaling first would move the drawing out of
        // the bitmap.
        CGContextTranslateCTM(context_, 0, static_cast<CGFloat>(height));
        CGContextScaleCTM(context_, 1, -1);
    }
    ~ViewBitmap() { CGContextRelease(context_); }
    ViewBitmap(const ViewBitmap&) = delete;
    ViewBitmap& operator=(const ViewBitmap&) = delete;

    CGContextRef context() const { return context_; }

    // Looks at each byte, alpha and row padding included, so even a transparent mark with colour
    // in it counts as drawn. It relies on the bitmap starting out cleared.
    bool blank() const {
        const auto* bytes = static_cast<const unsigned char*>(CGBitmapContextGetData(context_));
        const size_t size = CGBitmapContextGetBytesPerRow(context_) * height_;
        return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
    }

    // Against tests/QV_Lib/Toolbar/expected/<name>.png: at most 1% of the pixels may differ by
    // more than 32 in a channel.
    testing::AssertionResult matches(const std::string& name) const {
        // The pixels are borrowed from the context, so this stays valid for as long as the bitmap
        // lives. At 46 by 25 there are 1150 pixels, and the 1% below lets 11 of them differ.
        const qvtest::DrawnPixels pixels{
            static_cast<const unsigned char*>(CGBitmapContextGetData(context_)),
            static_cast<int>(width_), static_cast<int>(height_),
            static_cast<int>(CGBitmapContextGetBytesPerRow(context_))};
        return qvtest::matchesExpectedImage(
            pixels, qvtest::expectedImagePath("QV_Lib/Toolbar", name),
            qvtest::ImageTolerance{0.01, 32}, [&pixels](const std::string& path) {
                // The helper gets this function to write the drawn picture to a path. Cairo asks
                // for a pointer to non-const bytes, but writing a PNG just reads them, and
                // destroying the surface does not free memory it was lent.
                cairo_surface_t* surface = cairo_image_surface_create_for_data(
                    const_cast<unsigned char*>(pixels.data), CAIRO_FORMAT_ARGB32, pixels.width,
                    pixels.height, pixels.stride);
                const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
                cairo_surface_destroy(surface);
                return status == CAIRO_STATUS_SUCCESS ? OSStatus{noErr} : OSStatus{paramErr};
            });
    }

private:
    size_t width_;
    size_t height_;
    CGContextRef context_ = nullptr;
};

// The button's draw event, with the bitmap as the context it is given.
void draw(HIViewRef button, const ViewBitmap& bitmap) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassControl, kEventControlDraw, 0, 0, &event);
    CGContextRef context = bitmap.context();
    SetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, sizeof context, &context);
    // Without propagation the event stops at the button, so noErr cannot come from a view that
    // contains it.
    EXPECT_EQ(SendEventToEventTargetWithOptions(event, GetControlEventTarget(button),
                                                kEventTargetDontPropagate),
              noErr);
    ReleaseEvent(event);
}

// Bases are built in the order listed and destroyed in reverse, so the picture bundle and the
// preferences are there before InputTest and go after it.
class QVCustomButton : public qvtoolbartest::PictureBundle,
                       public qvtoolbartest::PreferencesOpened,
                       public inputtest::InputTest {
protected:
    // The window is closed while the input support it depends on is still set up.
    void TearDown() override {
        shown_.reset();
        inputtest::InputTest::TearDown();
    }

    // A window whose toolbar holds one image-button item with pictures of the base name.
    void show(CFStringRef pictureName) {
        // The lambda below captures this object and reads the name when the toolbar asks for its
        // item, so the name is stored before the window is made.
        pictureName_ = pictureName;
        shown_ = std::make_unique<ToolbarWindow>(
            std::make_unique<ListDelegate>(std::vector<std::string>{"test.next"},
                                           std::vector<std::string>{},
                                           [this](const std::string&) {
                                               // The 0x7 is there to be ignored: the first test
                                               // expects the item to report attributes of 0.
                                               return CreateCustomButtonToolbarItem(
                                                   CFSTR("test.next"), 0x7, pictureName_,
                                                   CFSTR("Next"), CFSTR("The next memo"), 'BtNx');
                                           }),
            0);
        // The toolbar has one item, so its view comes first, and the button is that view's first
        // subview.
        itemView = itemViewsOf(window())[0];
        button = HIViewGetFirstSubview(itemView);
        ASSERT_NE(button, nullptr);
    }

    WindowRef window() const { return shown_->window(); }
    HIToolbarRef toolbar() const { return shown_->toolbar.mToolbar; }
    const std::vector<UInt32>& commands() const { return shown_->commands; }

    HIViewRef itemView = nullptr;
    HIViewRef button = nullptr;

private:
    CFStringRef pictureName_ = nullptr;
    std::unique_ptr<ToolbarWindow> shown_;
};

TEST_F(QVCustomButton, TheItemsButtonIs46By25AndDrawsTheNormalPictureOfTheMainBundle) {
    show(CFSTR("Next"));
    EXPECT_TRUE(HIObjectIsOfClass(reinterpret_cast<HIObjectRef>(button), kQVCustomButtonClassID));
    EXPECT_TRUE(HIObjectIsOfClass(itemAt(toolbar(), 0), kQVCustomButtonToolbarItemClassID));
    HIRect frame{};
    HIViewGetFrame(button, &frame);
    EXPECT_EQ(frame.size.width, 46) << "whatever the picture's size";
    EXPECT_EQ(frame.size.height, 25);
    // Starting from a value other than 0 shows that the call wrote the 0 expected below.
    OptionBits attributes = 0xFF;
    HIToolbarItemGetAttributes(itemAt(toolbar(), 0), &attributes);
    EXPECT_EQ(attributes, OptionBits{0}) << "the second argument is not used";
    ViewBitmap bitmap(46, 25);
    draw(button, bitmap);
    EXPECT_TRUE(bitmap.matches("custom-button-normal"));
}

TEST_F(QVCustomButton, ThePushedPictureShowsWhileItIsHeldAndTheCommandGoesOutOnTheRelease) {
    show(CFSTR("Next"));
    ViewBitmap held(46, 25);
    std::vector<UInt32> sentBeforeRelease;
    eventtest::EventRecorder hilites;
    // The click is over by the time clickView returns, so the pressed state has to be caught from
    // inside it. This handler runs on the change of highlight and draws the button at that moment.
    hilites.install(GetControlEventTarget(button), "hilite", eventtest::CallNext::No,
                    eventNotHandledErr, {{kEventClassControl, kEventControlHiliteChanged}},
                    [&](EventHandlerCallRef, EventRef) {
                        // The highlight changes again when it is taken off. Without this return,
                        // the normal picture would be drawn over the pressed one.
                        if (GetControlHilite(button) == kControlNoPart) return;
                        draw(button, held);
                        // This copies the list as it stands while the button is held, so the
                        // command added on the release does not appear in it.
                        sentBeforeRelease = commands();
                    });
    clickView(button);
    EXPECT_TRUE(held.matches("custom-button-pressed"));
    EXPECT_TRUE(sentBeforeRelease.empty()) << "nothing sent while held";
    EXPECT_EQ(commands(), std::vector<UInt32>{'BtNx'});
    ViewBitmap after(46, 25);
    draw(button, after);
    EXPECT_TRUE(after.matches("custom-button-normal"));
}

TEST_F(QVCustomButton, AReleaseOutsideSendsNothingAndLeavesTheButtonNotPressed) {
    show(CFSTR("Next"));
    // The press is inside the button and the release is at a point away from it, so the tracking
    // ends without a choice.
    dragMouse(screenCenterOf(button), inputtest::point(300, 350));
    EXPECT_TRUE(commands().empty());
    // A hit that follows no press inside, as a part of the platform may send one.
    EventRef hit = nullptr;
    // The event is built by hand without a press before it, so the button has to know from its own
    // state that no click took place.
    CreateEvent(nullptr, kEventClassControl, kEventControlHit, 0, 0, &hit);
    SendEventToEventTarget(hit, GetControlEventTarget(button));
    ReleaseEvent(hit);
    EXPECT_TRUE(commands().empty()) << "the button was not pressed";
}

TEST_F(QVCustomButton, ADisabledButtonDrawsTheDisabledPictureWhateverItsHighlight) {
    show(CFSTR("Next"));
    HIToolbarItemSetEnabled(itemAt(toolbar(), 0), false);
    // A nonzero part highlights the button. Enabled, it would draw the pressed picture, as the end
    // of this test shows, so the disabled state has to be looked at first.
    HiliteControl(button, 1);
    ViewBitmap disabled(46, 25);
    draw(button, disabled);
    EXPECT_TRUE(disabled.matches("custom-button-disabled"));
    // The highlight is taken off before the click, which leaves the disabled state as the reason
    // for the refusal.
    HiliteControl(button, kControlNoPart);
    clickView(button);
    EXPECT_TRUE(commands().empty()) << "a disabled button takes no click";
    HIToolbarItemSetEnabled(itemAt(toolbar(), 0), true);
    HiliteControl(button, 1);
    ViewBitmap highlighted(46, 25);
    draw(button, highlighted);
    EXPECT_TRUE(highlighted.matches("custom-button-pressed"));
}

TEST_F(QVCustomButton, DataForAnotherPartThanTheWholeButtonIsNotTheButtons) {
    show(CFSTR("Next"));
    UInt32 other = 'othr';
    // The same tag with the same size of 4 bytes, but for part 1 instead of the whole button. If
    // the part were ignored, the click below would send 'othr' in place of 'BtNx'.
    SetControlData(button, 1, kQVCustomButtonCommandTag, 4, &other);
    clickView(button);
    EXPECT_EQ(commands(), std::vector<UInt32>{'BtNx'});
}

TEST_F(QVCustomButton, ChoosingTheItemInLabelOnlyModeSendsTheSameCommand) {
    show(CFSTR("Next"));
    // In this mode the button is hidden, so the click lands on the item's own view and the command
    // has to come from the item, not from the button's hit.
    HIToolbarSetDisplayMode(toolbar(), kHIToolbarDisplayModeLabelOnly);
    EXPECT_FALSE(HIViewIsLatentlyVisible(button));
    clickView(itemView);
    EXPECT_EQ(commands(), std::vector<UInt32>{'BtNx'});
}

TEST_F(QVCustomButton, WithoutItsPicturesTheButtonDrawsNothingAndStillSendsItsCommand) {
    // There are no pictures of this name, which separates what depends on them from what does not:
    // the size and the command stay the same and just the drawing is empty.
    show(CFSTR("Missing"));
    HIRect frame{};
    HIViewGetFrame(button, &frame);
    EXPECT_EQ(frame.size.width, 46);
    ViewBitmap bitmap(46, 25);
    draw(button, bitmap);
    EXPECT_TRUE(bitmap.blank());
    clickView(button);
    EXPECT_EQ(commands(), std::vector<UInt32>{'BtNx'});
}

TEST_F(QVCustomButton, AButtonMadeInAViewTakesItsBoundsAsTheFrame) {
    inputtest::ShownWindow window;
    HIViewRef made = nullptr;
    // The order is top, left, bottom, right. The frame's origin is therefore x 20 and y 10, its
    // width 66 - 20 = 46 and its height 35 - 10 = 25.
    const Rect bounds{10, 20, 35, 66};
    EXPECT_EQ(CreateCustomButton(window.content(), &bounds, &made), 0);
    // Making the button above has already registered its class, and a repeated registration must
    // also answer 0.
    EXPECT_EQ(RegistCustomButton(), 0) << "registered already";
    EXPECT_EQ(HIViewGetSuperview(made), window.content());
    HIRect frame{};
    HIViewGetFrame(made, &frame);
    EXPECT_EQ(frame.origin.x, 20);
    EXPECT_EQ(frame.origin.y, 10);
    EXPECT_EQ(frame.size.width, 46);
    EXPECT_EQ(frame.size.height, 25);
}

}  // namespace
