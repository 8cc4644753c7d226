/*
 * Builds a window with a carrier pop-up and a row of page buttons, and shows the view of one page
 * at a time. The pop-up's items follow the order of the carrier table, so an item's position alone
 * leads back to its set. Buttons and views are parallel lists indexed by page number, both as long
 * as the labels given at construction. Views may arrive before or after a page is shown, since
 * both paths go by the current page.
 */
#include "Host/PreferencesWindow.h"

#include "Host/HostText.h"
#include "Host/PhoneCarriers.h"
#include "Platform/HIToolbox/Controls.h"

namespace {

constexpr SInt16 kWidth = 520;
constexpr SInt16 kHeight = 380;
constexpr SInt16 kPagesTop = 56;
constexpr SInt16 kPageTop = 92;
constexpr SInt16 kButtonWidth = 110;

}  // namespace

PreferencesWindow::PreferencesWindow(int carrierSet, const std::vector<CFStringRef>& pageLabels)
    : views_(pageLabels.size(), nullptr) {
    const Rect bounds{140, 300, 140 + kHeight, 300 + kWidth};
    CreateNewWindow(
        kDocumentWindowClass,
        kWindowCloseBoxAttribute | kWindowStandardHandlerAttribute | kWindowCompositingAttribute,
        &bounds, &window_);
    CFStringRef title = copyHostText(CFSTR("PreferencesTitle"), "Preferences");
    SetWindowTitleWithCFString(window_, title);
    CFRelease(title);

    const Rect label{16, 16, 36, 130};
    CFStringRef text = copyHostText(CFSTR("PhoneCarrierLabel"), "Phone carrier:");
    ControlRef labelView = nullptr;
    CreateStaticTextControl(window_, &label, text, nullptr, &labelView);
    CFRelease(text);
    MenuRef menu = nullptr;
    CreateNewMenu(0, 0, &menu);
    // Menu items count from 1, and the first stays chosen when no carrier has the given set. For
    // set 1 the third row matches, so item 3 is chosen.
    SInt32 chosen = 1;
    SInt32 item = 0;
    for (const PhoneCarrier& carrier : phoneCarriers()) {
        ++item;
        CFStringRef name = copyPhoneCarrierTitle(carrier);
        AppendMenuItemTextWithCFString(menu, name, 0, 0, nullptr);
        CFRelease(name);
        if (carrier.set == carrierSet) chosen = item;
    }
    const Rect popup{12, 136, 36, 300};
    CreatePopupButtonControl(window_, &popup, nullptr, kControlPopupButtonNoMenuID, false, 0, 0, 0,
                             &carrier_);
    // The pop-up was made without a menu ID, so its menu is handed over here. The owned tag gives
    // the menu to the control, which is why it is not released here.
    SetControlData(carrier_, kControlMenuPart, kControlPopupButtonOwnedMenuRefTag, sizeof menu,
                   &menu);
    // The maximum goes first, because a control's value is held within its range.
    SetControl32BitMaximum(carrier_, item);
    SetControl32BitValue(carrier_, chosen);
    SetControlCommandID(carrier_, kCarrierCommand);

    for (std::size_t i = 0; i < pageLabels.size(); ++i) {
        // Each button starts 118 pixels after the one before: 16, 134, 252.
        const auto left = static_cast<SInt16>(16 + i * (kButtonWidth + 8));
        const Rect button{kPagesTop, left, kPagesTop + 24,
                          static_cast<SInt16>(left + kButtonWidth)};
        ControlRef control = nullptr;
        CreatePushButtonControl(window_, &button, pageLabels[i], &control);
        SetControlCommandID(control, kFirstPageCommand + static_cast<UInt32>(i));
        buttons_.push_back(control);
    }
}

PreferencesWindow::~PreferencesWindow() { DisposeWindow(window_); }

void PreferencesWindow::setPageView(std::size_t page, HIViewRef view) {
    if (page >= views_.size() || !view) return;
    HIViewRef content = nullptr;
    HIViewFindByID(HIViewGetRoot(window_), kHIViewWindowContentID, &content);
    HIViewAddSubview(content, view);
    // The page area keeps 16 pixels free at the sides and the bottom, which leaves 488 by 272.
    HIRect frame{{16, kPageTop}, {kWidth - 32, kHeight - kPageTop - 16}};
    HIViewSetFrame(view, &frame);
    views_[page] = view;
    // A view added to a page that is not current starts hidden.
    HIViewSetVisible(view, page == page_);
}

void PreferencesWindow::showPage(std::size_t page) {
    if (page >= views_.size()) return;
    page_ = page;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i]) HIViewSetVisible(views_[i], i == page);
        const Boolean marked = i == page;
        // The default-button look marks the current page, so it is taken off the other buttons in
        // the same pass.
        SetControlData(buttons_[i], kControlEntireControl, kControlPushButtonDefaultTag,
                       sizeof marked, &marked);
        HIViewSetNeedsDisplay(buttons_[i], true);
    }
}

int PreferencesWindow::chosenSet() const {
    const SInt32 value = GetControl32BitValue(carrier_);
    std::span<const PhoneCarrier> carriers = phoneCarriers();
    // Values are 1-based: 2 reads row 1, which is set 0. A value outside the table counts as no
    // carrier.
    if (value < 1 || static_cast<std::size_t>(value) > carriers.size()) return -1;
    return carriers[static_cast<std::size_t>(value - 1)].set;
}
