// The pop-up button: its menu, held by a reference of its own, and its tracking, which pops the
// menu up with the chosen item over the button. It draws as the theme's pop-up button showing
// the chosen item's text, pressed while highlighted.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuItem.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct PopupButton {
    explicit PopupButton(View& button) : view(&button) {}
    ControlPartCode partAt(HIPoint) const { return kControlMenuPart; }
    OSStatus handle(Event& event);

    View* view;
    Owned<MenuRef> menu;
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
        default:
            return eventNotHandledErr;
    }
}

// The top of the item in its menu.
int itemTop(const Menu& menu, MenuItemIndex index) {
    int top = 0;
    for (MenuItemIndex each = 1; each < index && each <= menu.count(); ++each) {
        top += itemHeight(*menu.item(each));
    }
    return top;
}

// The menu opens with the chosen item over the button, at least as wide as the button.
OSStatus track(PopupButton& button, Event& event) {
    ControlPartCode part = kControlNoPart;
    Rect opener{};
    Menu* menu = Menu::live(button.menu.get());
    if (menu && menu->count() > 0 && PopUpMenuTracking::screenBounds(*button.view, opener)) {
        menu->measure();
        const auto chosen = static_cast<MenuItemIndex>(std::max(button.view->value(), 0));
        const int top = opener.top - itemTop(*menu, chosen);
        const Rect bounds{
            static_cast<SInt16>(top), opener.left, static_cast<SInt16>(top + menu->height()),
            static_cast<SInt16>(opener.left +
                                std::max<int>(menu->width(), opener.right - opener.left))};
        Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(button.view);  // a handler may dispose
        if (MenuItemIndex item = PopUpMenuTracking::track(menu, opener, bounds, chosen)) {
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
    const ThemeDrawState state = themeDrawState(*button.view, kControlMenuPart);
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemePopupButton,
                               .value = kThemeButtonOff,
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    const HIRect bounds = button.view->bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    const Menu* menu = Menu::live(button.menu.get());
    const MenuItem* chosen =
        menu ? menu->item(static_cast<MenuItemIndex>(std::max(button.view->value(), 0))) : nullptr;
    if (chosen) {
        drawThemeLabel(context, chosen->text.get(), kThemeSystemFont, label, teFlushLeft,
                       labelColor(state));
    }
    return noErr;
}

OSStatus PopupButton::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlTrack)) return track(*this, event);
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*this, event);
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
                                  SInt16 menuID, Boolean, SInt16, SInt16, Style,
                                  ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindPopupButton, outControl);
    if (status != noErr) return status;
    SetControlTitleWithCFString(*outControl, title);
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
