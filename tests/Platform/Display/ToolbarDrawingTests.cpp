// A window with a toolbar as the window server draws it, compared with its reference images
// within the tolerance of DrawingTestSupport.h: the toolbar's items (pictures, labels, a
// disabled one, a separator, a flexible space and a search field) in each display mode and in
// the small size; an item pressed under a person's hand; and a narrow window whose items do
// not all fit, with the overflow button.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/View.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"

namespace {

using drawingtest::matchesReference;
using drawingtest::OwnedImage;
using inputtest::ShownWindow;
using qvplat::View;
using toolbartest::OwnedToolbar;
using toolbartest::text;
using toolbartest::utf8;
using windowtest::rect;

// Builds a window with a toolbar, captures what was drawn and compares it with a reference image
// or single pixels. The fixture's show() makes the window, the toolbar and the delegate that
// answers the toolbar's events, then attaches and shows the toolbar. Each test calls it first,
// changes one thing or scripts some input, and captures. The item pictures are painted in memory,
// so what they look like depends only on this code. The tests find items by index, so the order of
// the identifiers handed to the delegate matters to them.
struct Colour {
    CGFloat red, green, blue;
};

// A square picture of the colour with a white corner at its top left, so that a picture drawn
// upside down or mirrored shows.
CGImageRef picture(const Colour& colour, int side = 32) {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // The null data and the row length of 0 leave the memory and its layout to Core Graphics. The
    // fresh bitmap is fully transparent, and what the two fills below leave untouched stays so.
    CGContextRef context =
        CGBitmapContextCreate(nullptr, side, side, 8, 0, space,
                              kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    // The context holds its own reference to the colour space, so this one can go before any
    // drawing.
    CGColorSpaceRelease(space);
    CGContextSetRGBFillColor(context, colour.red, colour.green, colour.blue, 1);
    // With a side of 32 the square runs from 2 to 30 both ways, leaving a transparent edge 2
    // pixels wide.
    CGContextFillRect(context, CGRectMake(2, 2, side - 4, side - 4));
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    // Bitmap contexts have their origin at the bottom left: this is the top left corner.
    CGContextFillRect(context, CGRectMake(5, side - 13, 8, 8));
    // The image outlives the context it came from. The caller owns it and has to release it, as
    // handle() does once the item has the picture.
    CGImageRef image = CGBitmapContextCreateImage(context);
    CGContextRelease(context);
    return image;
}

// These four have no entry in the delegate's table of specs, so a request to create one of them is
// declined there.
const char* const kSeparator = "com.apple.hitoolbox.toolbar.separator";
const char* const kSpace = "com.apple.hitoolbox.toolbar.space";
const char* const kFlexible = "com.apple.hitoolbox.toolbar.flexiblespace";
const char* const kCustomize = "com.apple.hitoolbox.toolbar.customize";

// Answers the toolbar's questions: the identifiers given (by default the ones below) for both
// lists, an item with a picture for each "test." one (the print item disabled), and a search
// field as the find item's own view; the standard items are left to the toolbar.
class PictureDelegate {
public:
    // The list keeps the pointers, not copies of the strings, so the identifiers have to outlive
    // the delegate, as literals do. In the default order the open item is at index 1 and the
    // search field at index 5, and the pressed item and search field tests count on that.
    explicit PictureDelegate(HIToolbarRef toolbar,
                             std::vector<const char*> identifiers = {"test.new", "test.open",
                                                                     kSeparator, "test.print",
                                                                     kFlexible, "test.find"})
        : identifiers_(std::move(identifiers)) {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassToolbar, kEventToolbarGetDefaultIdentifiers},
            {kEventClassToolbar, kEventToolbarGetAllowedIdentifiers},
            {kEventClassToolbar, kEventToolbarCreateItemWithIdentifier},
        };
        // The handler gets this object's address as its user data, so the delegate must stay where
        // it is while the handler is installed. A constructor cannot use the ASSERT macros, which
        // return from the function, so a failure here is reported and the test goes on.
        EXPECT_EQ(InstallEventHandler(HIObjectGetEventTarget(toolbar), &handle, std::size(kTypes),
                                      kTypes, this, &handler_),
                  noErr);
    }
    // Without this the toolbar would go on calling the handler with the address of a destroyed
    // object. It is also why the delegate has to go before its toolbar.
    ~PictureDelegate() { RemoveEventHandler(handler_); }
    // A copy would remove the same handler a second time, while the handler still pointed at the
    // first object.
    PictureDelegate(const PictureDelegate&) = delete;
    PictureDelegate& operator=(const PictureDelegate&) = delete;

private:
    struct Spec {
        const char* label;
        Colour colour;
        bool enabled;
    };

    // One static function serves the three kinds of event. The two requests for lists share the
    // first branch, so the allowed items are the same as the default ones, and what remains is a
    // request to create an item.
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        if (GetEventKind(event) != kEventToolbarCreateItemWithIdentifier) {
            // The array comes with the event and belongs to the sender. Filling it in place is the
            // whole answer, so no parameter is set on the way out.
            CFMutableArrayRef array = nullptr;
            GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, nullptr,
                              sizeof array, nullptr, &array);
            for (const char* identifier : static_cast<PictureDelegate*>(userData)->identifiers_) {
                // The string belongs to a temporary that ends with this statement, so the array
                // has to keep its own reference to it.
                CFArrayAppendValue(array, text(identifier).get());
            }
            return noErr;
        }
        CFStringRef identifier = nullptr;
        GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr,
                          sizeof identifier, nullptr, &identifier);
        const std::map<std::string, Spec> specs{
            {"test.new", {"New", {0.85f, 0.3f, 0.25f}, true}},
            {"test.open", {"Open", {0.25f, 0.55f, 0.85f}, true}},
            {"test.print", {"Print", {0.3f, 0.7f, 0.35f}, false}},
            {"test.find", {"Find", {0, 0, 0}, true}},
        };
        auto found = specs.find(utf8(identifier));
        // This result says that the event was not answered, and the toolbar then makes the item
        // itself. With noErr and no item set, a separator or a space would have nothing behind it.
        if (found == specs.end()) return eventNotHandledErr;
        HIToolbarItemRef item = nullptr;
        HIToolbarItemCreate(identifier, kHIToolbarItemNoAttributes, &item);
        HIToolbarItemSetLabel(item, text(found->second.label).get());
        // The find item takes only its label from the table. Its colour and enabled flag are
        // placeholders that are not read, since it shows a view and has no picture.
        if (found->first == "test.find") {
            static constexpr EventTypeSpec kCreateView{kEventClassToolbarItem,
                                                       kEventToolbarItemCreateCustomView};
            // The view is not made here but when the item asks for it. The handler needs no state,
            // hence the null user data, and its reference is not kept because nothing removes it
            // separately.
            InstallEventHandler(HIObjectGetEventTarget(item), &makeSearchField, 1, &kCreateView,
                                nullptr, nullptr);
        } else {
            CGImageRef image = picture(found->second.colour);
            HIToolbarItemSetImage(item, image);
            // This gives up the reference that picture() handed over, and the item goes on with
            // its own.
            CGImageRelease(image);
            HIToolbarItemSetEnabled(item, found->second.enabled);
        }
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item);
        return noErr;
    }

    static OSStatus makeSearchField(EventHandlerCallRef, EventRef event, void*) {
        // The field is 120 by 20. The search field test cuts out 128 by 28 around it, which is
        // this size with a margin of 4 on each side, so the two have to change together.
        const HIRect bounds = CGRectMake(0, 0, 120, 20);
        HIViewRef field = nullptr;
        HISearchFieldCreate(&bounds, kHISearchFieldAttributesCancel, nullptr, CFSTR("Search"),
                            &field);
        SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof field, &field);
        return noErr;
    }

    std::vector<const char*> identifiers_;
    EventHandlerRef handler_ = nullptr;
};

class ToolbarDrawingTest : public inputtest::InputTest {
protected:
    // The window goes first, while its toolbar and the delegate still exist, then the delegate
    // takes its handler off a toolbar that is still there. Left to the members' destructors, all
    // this would happen after the base class had torn down, and in another order.
    void TearDown() override {
        window_.reset();
        delegate_.reset();
        toolbar_.reset();
        inputtest::InputTest::TearDown();
    }

    // A titled document window with the toolbar button, the content 420 wide unless said,
    // showing the toolbar.
    void show(SInt16 width = 420, OptionBits attributes = kHIToolbarNoAttributes,
              std::vector<const char*> identifiers = {}) {
        // The rectangle is given as top, left, bottom, right. A width of 420 makes the right edge
        // 520, and the content is 120 high.
        window_ = std::make_unique<ShownWindow>(
            rect(100, 100, 220, 100 + width), kDocumentWindowClass,
            kWindowStandardDocumentAttributes | kWindowToolbarButtonAttribute);
        SetWindowTitleWithCFString(window(), CFSTR("Notes"));
        toolbar_ = std::make_unique<OwnedToolbar>("test.drawn", attributes);
        // An empty list stands for the delegate's own default, so a toolbar without items cannot
        // be asked for this way. The delegate is made before the window gets the toolbar, so it is
        // there to answer when the items are wanted.
        delegate_ = identifiers.empty()
                        ? std::make_unique<PictureDelegate>(*toolbar_)
                        : std::make_unique<PictureDelegate>(*toolbar_, std::move(identifiers));
        // A failure here leaves only show(), not the test that called it.
        ASSERT_EQ(SetWindowToolbar(window(), *toolbar_), noErr);
        // The last argument turns the animation off, so a capture right after this shows the
        // toolbar at its full height.
        ShowHideWindowToolbar(window(), true, false);
    }

    WindowRef window() const { return window_->get(); }
    HIToolbarRef toolbar() const { return toolbar_->get(); }

    // The window in each display look, against "<prefix><look's name>".
    void expectEachDisplayLook(const std::string& prefix) const {
        for (const toolbartest::DisplayLook& look : toolbartest::kDisplayLooks) {
            // Both the mode and the size are set for each look, so nothing carries over from the
            // look before.
            HIToolbarSetDisplayMode(toolbar(), look.mode);
            HIToolbarSetDisplaySize(toolbar(), look.size);
            OwnedImage image(qvplat::windowImage(window()));
            const std::string reference = prefix + look.name;
            // A mismatch does not stop the loop, so one run reports every look that differs, each
            // by the name of its reference.
            EXPECT_TRUE(matchesReference(image.get(), reference)) << reference;
        }
    }

private:
    std::unique_ptr<ShownWindow> window_;
    std::unique_ptr<OwnedToolbar> toolbar_;
    std::unique_ptr<PictureDelegate> delegate_;
};

TEST_F(ToolbarDrawingTest, EachDisplayModeAndTheSmallSize) {
    show();
    expectEachDisplayLook("toolbar-");
}

// The separator and the spaces between pictures, and the customize item with the picture the
// toolbar gives it.
TEST_F(ToolbarDrawingTest, TheStandardItemsInEachDisplayModeAndTheSmallSize) {
    show(420, kHIToolbarNoAttributes,
         {"test.new", kSeparator, "test.open", kSpace, "test.print", kFlexible, kCustomize});
    expectEachDisplayLook("toolbar-standard-");
}

TEST_F(ToolbarDrawingTest, HidingAndShowingTheToolbarDrawsTheFrameAgainAtItsNewHeight) {
    show();
    OwnedImage before(qvplat::windowImage(window()));
    ShowHideWindowToolbar(window(), false, false);
    OwnedImage hidden(qvplat::windowImage(window()));
    // This pixel is compared exactly, with no tolerance. It is an opaque grey with E6, or 230, in
    // each channel.
    EXPECT_EQ(drawingtest::pixelAt(hidden.get(), 300, 10), 0xFFE6E6E6u) << "the title bar";
    ShowHideWindowToolbar(window(), true, false);
    OwnedImage shownAgain(qvplat::windowImage(window()));
    // The display mode was not touched, so the reference for icons with labels has to match again
    // after the toolbar has been away and come back.
    EXPECT_TRUE(matchesReference(shownAgain.get(), "toolbar-icon-and-label"));
}

TEST_F(ToolbarDrawingTest, TheTitleBarsToolbarButtonIsAPill) {
    show();
    HIViewRef button = nullptr;
    ASSERT_EQ(HIViewFindByID(HIViewGetRoot(window()),
                             HIViewID{kEventClassWindow, kWindowToolbarButtonID}, &button),
              noErr);
    HIRect frame{};
    // The frame is in the coordinates of the button's superview and is used below as pixels of the
    // window's image, so the two have to share their origin.
    HIViewGetFrame(button, &frame);
    OwnedImage image(qvplat::windowImage(window()));
    const int middle = static_cast<int>(frame.origin.y + frame.size.height / 2);
    // The lowest byte is the blue channel, which is enough for a grey because its channels are
    // equal: 0xFFE6E6E6 gives 230.
    const auto grey = [&](int x) { return drawingtest::pixelAt(image.get(), x, middle) & 0xFF; };
    // A pill's rounded end reaches the left edge of its frame only about halfway down, so the
    // border is looked for in the middle row. Its face has to be above 245, lighter than the title
    // bar's 230.
    EXPECT_LT(grey(static_cast<int>(frame.origin.x)), 160u) << "its border";
    EXPECT_GT(grey(static_cast<int>(frame.origin.x + frame.size.width / 2)), 245u) << "its face";
}

TEST_F(ToolbarDrawingTest, APressedItemIsShadedWhileHeld) {
    show();
    const Point where =
        screenCenterOf(qvplat::ToolbarItem::cast(toolbartest::itemAt(toolbar(), 1))->view);
    qvplat::ScriptedInput::the().click(where);
    // The click above is only queued. This plays it and captures the window partway through, and
    // the moment has to fall between the press and the release or the item would no longer be
    // shaded.
    OwnedImage held(drawingtest::imageDuringScript(window(), 0.025));
    EXPECT_TRUE(matchesReference(held.get(), "toolbar-item-pressed"));
}

TEST_F(ToolbarDrawingTest, ItemsThatDoNotFitLeaveTheOverflowButton) {
    show(220);
    OwnedImage image(qvplat::windowImage(window()));
    EXPECT_TRUE(matchesReference(image.get(), "toolbar-overflow"));
}

TEST_F(ToolbarDrawingTest, TheOverflowMenuOpensBelowItsPressedButton) {
    show(220);
    const Point button = screenCenterOf(qvplat::Toolbar::cast(toolbar())->overflowButton());
    qvplat::ScriptedInput::the().click(button);
    // The menu is drawn outside the window's own image, so the null window asks for the whole
    // screen. The part around the window is cut out below.
    OwnedImage screen(drawingtest::imageDuringScript(nullptr, 0.05));
    ASSERT_TRUE(screen.get());
    // The structure region takes in the title bar, so the cut starts at the window's outer corner.
    // Its width of 260 is 40 more than the content, which leaves room for the menu.
    Rect structure = windowtest::boundsOf(window(), kWindowStructureRgn);
    OwnedImage part(drawingtest::cropped(screen.get(), structure.left, structure.top, 260, 160));
    EXPECT_TRUE(matchesReference(part.get(), "toolbar-overflow-menu"));
}

TEST_F(ToolbarDrawingTest, AFocusedSearchFieldShowsItsSelectionThenItsCaretFollowedByTheText) {
    show();
    View* field = qvplat::ToolbarItem::cast(toolbartest::itemAt(toolbar(), 5))->customView;
    ASSERT_NE(field, nullptr);
    CFStringRef text = CFSTR("lunch");
    // The data passed is the string reference itself, so the size is that of a pointer and the
    // address is that of the variable.
    SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text);
    ASSERT_EQ(SetKeyboardFocus(window(), field, kControlEditTextPart), noErr);
    const HIPoint origin = field->toRoot(HIPoint{-4, -4});
    // Each call captures the window anew and cuts the field out. The whole image is released on
    // return, and the caller owns the piece.
    auto fieldImage = [&] {
        OwnedImage image(qvplat::windowImage(window()));
        return drawingtest::cropped(image.get(), static_cast<int>(origin.x),
                                    static_cast<int>(origin.y), 128, 28);
    };
    OwnedImage selected(fieldImage());
    EXPECT_TRUE(matchesReference(selected.get(), "search-field-selected"));
    // Focus left the whole text selected, so typing replaces "lunch" instead of adding to it.
    typeKeys(u"tea");
    OwnedImage caret(fieldImage());
    EXPECT_TRUE(matchesReference(caret.get(), "search-field-caret"));
    // The text is now "tea and biscuits at four", 24 characters, too long for the field, so it has
    // to scroll to keep the caret in view.
    typeKeys(u" and biscuits at four");
    OwnedImage scrolled(fieldImage());
    EXPECT_TRUE(matchesReference(scrolled.get(), "search-field-scrolled"));
    // Text being composed is underlined as in every edit text.
    SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text);
    qvplat::ScriptedInput::the().compose(u"ちゃ");
    playScript();
    OwnedImage composing(fieldImage());
    EXPECT_TRUE(matchesReference(composing.get(), "search-field-composing"));
}

// The palette shows the separator and the spaces over their names.
TEST_F(ToolbarDrawingTest, TheCustomizationSheetWithItsPaletteAndControls) {
    show(420, kHIToolbarIsConfigurable,
         {"test.new", "test.open", kSeparator, "test.print", kSpace, kFlexible, kCustomize,
          "test.find"});
    // The command carries no menu, as when it comes from something other than a menu choice.
    const HICommand customize{.attributes = 0,
                              .commandID = kHICommandCustomizeToolbar,
                              .menu = {.menuRef = nullptr, .menuItemIndex = 0}};
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof customize, &customize);
    // The command goes straight to the window's target, so the sheet opens without a click on the
    // customize item and no item is drawn as pressed.
    ASSERT_EQ(SendEventToEventTarget(event, GetWindowEventTarget(window())), noErr);
    ReleaseEvent(event);
    WindowRef sheet = GetFrontWindowOfClass(kSheetWindowClass, false);
    ASSERT_NE(sheet, nullptr);
    OwnedImage image(qvplat::windowImage(sheet));
    EXPECT_TRUE(matchesReference(image.get(), "toolbar-customization-sheet"));
}

}  // namespace
