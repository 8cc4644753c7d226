// The icon and push-button toolbar items: what they keep, and the push button a toolbar shows
// for the latter whatever its label.

#include <gtest/gtest.h>

#include <cairo.h>

#include "Platform/Display/ScreenImage.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/Media/Icons.h"
#include "QV_Lib/Toolbar/QV_IconToolbarItem.h"
#include "QV_Lib/Toolbar/QV_PushButtonToolbarItem.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Media/IconTestFiles.h"
#include "Support/QV_Lib/Toolbar/ToolbarTestSupport.h"

namespace {

using qvtoolbartest::itemViewsOf;
using qvtoolbartest::ListDelegate;
using qvtoolbartest::ToolbarWindow;
using qvtoolbartest::utf8;

// Makes toolbar items and checks them in two ways: by reading back what they were given, and by
// showing them in a window and looking at the result. For the first, keptBy copies an item's
// label, help and command into this plain record, so the item can be released before the values
// are compared. For the second, a toolbar asks a delegate for the item, and the tests examine the
// view that appears. The icon for this is drawn with cairo, written to a file and registered, and
// the window's pixels show which way up it is.
struct Kept {
    std::string label;
    std::string help;
    MenuCommand command;
};

Kept keptBy(HIToolbarItemRef item) {
    CFStringRef label = nullptr;
    CFStringRef help = nullptr;
    // This is a made-up address that must not be used or released. It is there so that the null
    // expected below has to be written by the call.
    CFStringRef longHelp = reinterpret_cast<CFStringRef>(1);
    // The command starts with all bits set because 0 is a real answer here, the one the bare item
    // gives.
    Kept kept{.label = "", .help = "", .command = 0xFFFFFFFF};
    HIToolbarItemCopyLabel(item, &label);
    HIToolbarItemCopyHelpText(item, &help, &longHelp);
    HIToolbarItemGetCommandID(item, &kept.command);
    EXPECT_EQ(longHelp, nullptr) << "no extended help";
    // A missing string gets a word of its own, which keeps it apart from an empty one.
    kept.label = label ? utf8(label) : "(none)";
    kept.help = help ? utf8(help) : "(none)";
    // The Copy calls hand over references, which end here once the text is in the record. Null is
    // skipped because CFRelease does not accept it.
    for (CFStringRef text : {label, help}) {
        if (text) CFRelease(text);
    }
    return kept;
}

class QVCustomToolbarItems : public qvtoolbartest::PreferencesOpened,
                             public inputtest::InputTest {};

TEST_F(QVCustomToolbarItems, TheItemsKeepTheLabelHelpAndCommandTheyAreGiven) {
    HIToolbarItemRef icon = CreateIconToolbarItem(CFSTR("test.icon"), kHIToolbarItemCantBeRemoved,
                                                  nullptr, CFSTR("Icon"), CFSTR("An icon"), 'icon');
    HIToolbarItemRef button =
        CreatePushButtonToolbarItem(CFSTR("test.push"), CFSTR("Press"), CFSTR("A button"), 'push');
    // Label and help may be null, and the item is still made. The identifier may not: the last two
    // checks expect null without it.
    HIToolbarItemRef bare = CreatePushButtonToolbarItem(CFSTR("test.bare"), nullptr, nullptr, 0);
    ASSERT_TRUE(icon && button && bare);
    const Kept iconKept = keptBy(icon);
    const Kept buttonKept = keptBy(button);
    const Kept bareKept = keptBy(bare);
    EXPECT_EQ(iconKept.label + "/" + iconKept.help, "Icon/An icon");
    EXPECT_EQ(iconKept.command, MenuCommand{'icon'});
    EXPECT_EQ(buttonKept.label + "/" + buttonKept.help, "Press/A button");
    EXPECT_EQ(buttonKept.command, MenuCommand{'push'});
    EXPECT_EQ(bareKept.label + "/" + bareKept.help, "(none)/(none)");
    EXPECT_EQ(bareKept.command, MenuCommand{0});
    OptionBits attributes = 0;
    HIToolbarItemGetAttributes(icon, &attributes);
    EXPECT_EQ(attributes, OptionBits{kHIToolbarItemCantBeRemoved});
    EXPECT_TRUE(HIObjectIsOfClass(button, kQVPushButtonToolbarItemClassID));
    for (HIToolbarItemRef item : {icon, button, bare}) CFRelease(item);
    EXPECT_EQ(CreateIconToolbarItem(nullptr, 0, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(CreatePushButtonToolbarItem(nullptr, nullptr, nullptr, 0), nullptr);
}

TEST_F(QVCustomToolbarItems, APushButtonItemShowsAPushButtonOf80By20WhateverItsLabel) {
    auto delegate = std::make_unique<ListDelegate>(
        std::vector<std::string>{"test.push"}, std::vector<std::string>{}, [](const std::string&) {
            return CreatePushButtonToolbarItem(
                CFSTR("test.push"), CFSTR("A label much wider than its button"), nullptr, 0);
        });
    ToolbarWindow shown(std::move(delegate), 0);
    // This has to stop the test before the first element is used in the next statement.
    ASSERT_EQ(itemViewsOf(shown.window()).size(), 1u);
    HIViewRef button = HIViewGetFirstSubview(itemViewsOf(shown.window())[0]);
    ASSERT_NE(button, nullptr);
    ControlKind kind{};
    GetControlKind(button, &kind);
    EXPECT_EQ(kind.kind, OSType{kControlKindPushButton});
    // The title is the button's own fixed text, not the item's label. The label is made long on
    // purpose, so a button sized to fit it would be wider than 80.
    CFStringRef title = nullptr;
    CopyControlTitleAsCFString(button, &title);
    EXPECT_EQ(utf8(title), "Push!");
    CFRelease(title);
    HIRect frame{};
    HIViewGetFrame(button, &frame);
    EXPECT_EQ(frame.size.width, 80);
    EXPECT_EQ(frame.size.height, 20);
}

// A 32-point PNG, red above and blue below, so that an icon drawn upside down shows.
std::vector<UInt8> twoColourPNG() {
    // Cairo's y goes down from the top, so the rectangle at y 0 to 16 is the upper half.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 32, 16);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 16, 32, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<UInt8> png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* into, const unsigned char* data, unsigned int length) {
            // Cairo may deliver the file in several pieces, so each one is added at the end of the
            // vector passed as the closure.
            auto* bytes = static_cast<std::vector<UInt8>*>(into);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

TEST_F(QVCustomToolbarItems, AnIconItemShowsItsIconUprightInTheToolbar) {
    const auto file = icontest::home() / "item.icns";
    // 'icp5' is the icon family's type for a 32 by 32 picture, the size the PNG is drawn in.
    icontest::writeBytes(file, icontest::iconFamily({{'icp5', twoColourPNG()}}));
    const FSRef ref = icontest::referenceTo(file);
    IconRef icon = nullptr;
    // The icon that comes back is the registration's reference. The test therefore does not
    // release it, and ends it by unregistering.
    ASSERT_EQ(RegisterIconRefFromFSRef('QVts', 'item', &ref, &icon), noErr);
    auto delegate = std::make_unique<ListDelegate>(
        std::vector<std::string>{"test.icon"}, std::vector<std::string>{},
        [icon](const std::string&) {
            return CreateIconToolbarItem(CFSTR("test.icon"), 0, icon, CFSTR("Icon"), nullptr,
                                         'icon');
        });
    {
        // The inner block closes the window and its toolbar item before the icon's registration is
        // taken away.
        ToolbarWindow shown(std::move(delegate), 0);
        HIViewRef itemView = itemViewsOf(shown.window())[0];
        const Rect structure = windowtest::boundsOf(shown.window(), kWindowStructureRgn);
        const Point centre = screenCenterOf(itemView);
        HIRect frame{};
        HIViewGetFrame(itemView, &frame);
        // The picture is the item's top 32 points, below the toolbar's inset of 4.
        const int x = centre.h - structure.left;
        // The image starts at the corner of the window's structure region, so that corner is
        // subtracted from the screen position. Taking off half the item's height then leads from
        // its centre to its top.
        const int pictureTop = centre.v - structure.top - static_cast<int>(frame.size.height / 2);
        drawingtest::OwnedImage image(qvplat::windowImage(shown.window()));
        // Rows 0 to 15 of the picture are red and 16 to 31 blue, so 4 and 28 lie well inside the
        // two halves. An icon drawn upside down would swap the colours.
        EXPECT_EQ(drawingtest::pixelAt(image.get(), x, pictureTop + 4), 0xFFFF0000u) << "red above";
        EXPECT_EQ(drawingtest::pixelAt(image.get(), x, pictureTop + 28), 0xFF0000FFu)
            << "blue below";
    }
    UnregisterIconRef('QVts', 'item');  // the registration's reference, which `icon` was
}

}  // namespace
