// The pop-up button: its menu, held by a reference of its own, and its tracking, which pops the
// menu up with the chosen item over the button, checked there unless the button is told not to
// ('chck'). It draws its title in the title width at its left, then the theme's pop-up button
// showing the chosen item's text.

#include <algorithm>
#include <optional>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct PopupButton {
    explicit PopupButton(View& button) : view(&button) {
        button.setDrawingOutset(kFocusRingOutset);
    }
    ControlPartCode partAt(HIPoint) const { return kControlMenuPart; }
    OSStatus handle(Event& event);

    // The button proper, right of the title.
    HIRect buttonBounds() const {
        const HIRect bounds = view->bounds();
        const CGFloat title = std::clamp<CGFloat>(titleWidth, 0, bounds.size.width);
        return CGRectMake(bounds.origin.x + title, bounds.origin.y, bounds.size.width - title,
                          bounds.size.height);
    }

    View* view;
    Owned<MenuRef> menu;
    SInt16 titleWidth = 0;
    Boolean checkCurrent = true;
};

OSStatus setMenu(PopupButton& button, const DataRequest& request, bool handedOver) {
    MenuRef menu = nullptr;
    if (OSStatus status = request.read(menu)) return status;
    if (menu && !Menu::live(menu)) return paramErr;
    button.menu = handedOver ? Owned<MenuRef>(menu) : Owned<MenuRef>::retained(menu);
    button.view->setNeedsDisplay(button.view->bounds());
    return noErr;
}

OSStatus answerMenuData(PopupButton& button, Event& event) {
    const DataRequest request = DataRequest::of(event);
    const bool get = event.kind() == kEventControlGetData;
    switch (request.tag) {
        case kControlPopupButtonMenuRefTag:
            if (get) return answerData(event, request, button.menu.get());
            return setMenu(button, request, false);
        case kControlPopupButtonOwnedMenuRefTag:
            if (get) return errDataNotSupported;
            return setMenu(button, request, true);
        case kControlPopupButtonMenuIDTag:
            if (!get) return errDataNotSupported;
            return answerData(event, request, GetMenuID(button.menu.get()));
        case kControlPopupButtonCheckCurrentTag:
            if (get) return answerData(event, request, button.checkCurrent);
            return request.read(button.checkCurrent);
        default:
            return eventNotHandledErr;
    }
}

// While the menu is open its chosen item carries the check mark; the mark it had comes back
// afterwards.
class CurrentItemCheck {
public:
    CurrentItemCheck(MenuRef menu, MenuItemIndex current) : menu_(menu), current_(current) {
        GetItemMark(menu_, current_, &mark_);
        CheckMenuItem(menu_, current_, true);
    }
    ~CurrentItemCheck() { SetItemMark(menu_, current_, mark_); }
    CurrentItemCheck(const CurrentItemCheck&) = delete;
    CurrentItemCheck& operator=(const CurrentItemCheck&) = delete;

private:
    MenuRef menu_;
    MenuItemIndex current_;
    CharParameter mark_ = 0;
};

// The menu opens with the chosen item over the button, at least as wide as the button.
OSStatus track(PopupButton& button, Event& event) {
    ControlPartCode part = kControlNoPart;
    Rect whole{};
    Menu* menu = Menu::live(button.menu.get());
    if (menu && menu->count() > 0 && PopUpMenuTracking::screenBounds(*button.view, whole)) {
        const auto title =
            static_cast<SInt16>(button.buttonBounds().origin.x - button.view->bounds().origin.x);
        const Rect opener{whole.top, static_cast<SInt16>(whole.left + title), whole.bottom,
                          whole.right};
        const auto chosen = static_cast<MenuItemIndex>(std::max(button.view->value(), 0));
        const Rect bounds = PopUpMenuTracking::boundsWithItemAt(
            button.menu.get(), chosen, opener.top, opener.left, opener.right - opener.left);
        Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(button.view);  // a handler may dispose
        Owned<MenuRef> shown = Owned<MenuRef>::retained(button.menu.get());
        std::optional<CurrentItemCheck> check;
        if (button.checkCurrent && chosen >= 1 && chosen <= menu->count()) {
            check.emplace(shown.get(), chosen);
        }
        if (MenuItemIndex item = PopUpMenuTracking::track(shown.get(), opener, bounds, chosen)) {
            button.view->setValue(item);
            part = kControlMenuPart;
        }
    }
    event.parameters().set(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
    return noErr;
}

OSStatus draw(const PopupButton& button, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    View& view = *button.view;
    const ThemeDrawState state = themeDrawState(view, kControlMenuPart);
    const HIRect bounds = button.buttonBounds();
    if (bounds.origin.x > view.bounds().origin.x) {
        const HIRect title{view.bounds().origin,
                           {bounds.origin.x - view.bounds().origin.x - 4, bounds.size.height}};
        drawThemeLabel(context, view.title(), kThemeSystemFont, title, teFlushRight,
                       labelColor(state));
    }
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemePopupButton,
                               .value = kThemeButtonOff,
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    if (showsKeyboardFocus(view)) info.adornment |= kThemeAdornmentFocus;
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    CFStringRef text = nullptr;
    if (view.value() < 1 ||
        CopyMenuItemTextAsCFString(button.menu.get(), static_cast<MenuItemIndex>(view.value()),
                                   &text) != noErr) {
        return noErr;
    }
    Owned<CFStringRef> chosen(text);
    drawThemeLabel(context, chosen.get(), kThemeSystemFont, label, teFlushLeft, labelColor(state));
    return noErr;
}

OSStatus PopupButton::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*this, event);
    if (event.is(kEventClassControl, kEventControlTrack)) return track(*this, event);
    return answerMenuData(*this, event);
}

}  // namespace

CFStringRef popupButtonClassID() {
    static CFStringRef id = registerRecordClass<PopupButton>(
        CFSTR("com.apple.HIPopupButton"), {{kEventClassControl, kEventControlTrack},
                                           {kEventClassControl, kEventControlSetData},
                                           {kEventClassControl, kEventControlGetData},
                                           {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                  SInt16 menuID, Boolean, SInt16 titleWidth, SInt16, Style,
                                  ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindPopupButton, outControl);
    if (status != noErr) return status;
    SetControlTitleWithCFString(*outControl, title);
    static_cast<qvplat::PopupButton*>(
        HIObjectDynamicCast(*outControl, qvplat::popupButtonClassID()))
        ->titleWidth = std::max<SInt16>(titleWidth, 0);
    if (menuID == kControlPopupButtonNoMenuID) return noErr;
    MenuRef menu = GetMenuHandle(menuID);
    SetControlData(*outControl, kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof menu,
                   &menu);
    if (UInt16 count = CountMenuItems(menu)) {
        SetControl32BitMaximum(*outControl, count);
        SetControl32BitMinimum(*outControl, 1);
    }
    return noErr;
}
