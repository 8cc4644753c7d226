#include "QV_Lib/Toolbar/QV_SearchFieldToolbarItem.h"

#include <cstdlib>
#include <iterator>
#include <set>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"
#include "QV_Lib/Toolbar/QV_ToolbarItemClass.h"
#include "QV_Lib/Windows/QV_WindowViews.h"

const CFStringRef kQVSearchFieldToolbarItemClassID =
    CFSTR("com.orvel.quenvar.searchfieldtoolbaritem");

namespace {

// The initialization event's parameters beyond the platform's identifier and attributes.
enum : EventParamName {
    kSearchAttributesParam = 'Attr',
    kMenuParam = 'Menu',
    kMenuItemIndexParam = 'Midx',
    kDescriptiveTextParam = 'Text',
};

constexpr CGSize kFieldMinimum{80, 20};
constexpr CGSize kFieldMaximum{180, 20};
constexpr UniChar kReturnChar = 13;

// The fields in the order the item's users know them; the two handlers at the end are what the
// item installed on its toolbar and its menu, removed when it goes, since both may outlive it.
struct SearchFieldItem {
    HIToolbarItemRef item;
    OptionBits searchAttributes;
    HIViewRef searchField;
    HICommand selected;  // its menu: one reference
    CFStringRef descriptiveText;
    EventHandlerRef toolbarHandler;
    EventHandlerRef menuHandler;
};

bool sRegistered = false;
// A text accepted while the search event is being sent makes no second one.
bool sSendingSearch = false;
std::set<HIToolbarItemRef> sHIToolbarItemRefs;
ControlKeyFilterUPP sKeyFilterUPP = nullptr;
EventHandlerUPP sSearchViewHandlerUPP = nullptr;

constexpr EventTypeSpec kClassEvents[] = {
    {kEventClassHIObject, kEventHIObjectConstruct},
    {kEventClassHIObject, kEventHIObjectInitialize},
    {kEventClassHIObject, kEventHIObjectDestruct},
    {kEventClassToolbarItem, kEventToolbarItemCreateCustomView},
    {kEventClassToolbarItem, kEventToolbarItemPerformAction},
};
constexpr EventTypeSpec kDisplayModeChanged{kEventClassToolbar, kEventToolbarDisplayModeChanged};
constexpr EventTypeSpec kFieldEvents[] = {
    {kEventClassControl, kEventControlGetSizeConstraints},
    {kEventClassTextField, kEventTextAccepted},
    {kEventClassSearchField, kEventSearchFieldCancelClicked},
};
constexpr EventTypeSpec kMenuCommand{kEventClassCommand, kEventCommandProcess};

ControlKeyFilterResult sKeyFilter(ControlRef, SInt16*, SInt16* charCode, EventModifiers*) {
    return *charCode == kReturnChar ? kControlKeyFilterBlockKey : kControlKeyFilterPassKey;
}

void SelectMenuItem(SearchFieldItem& data) {
    MenuRef menu = data.selected.menu.menuRef;
    if (!menu) return;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) CheckMenuItem(menu, i, false);
    CheckMenuItem(menu, data.selected.menu.menuItemIndex, true);
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(menu, data.selected.menu.menuItemIndex, &text) != noErr) return;
    if (data.searchField) HISearchFieldSetDescriptiveText(data.searchField, text);
    CFRelease(text);
}

void keepSelected(SearchFieldItem& data, const HICommand& command) {
    if (command.menu.menuRef) RetainMenu(command.menu.menuRef);
    if (data.selected.menu.menuRef) ReleaseMenu(data.selected.menu.menuRef);
    data.selected = command;
}

OSStatus sendSearch(EventRef accepted, const SearchFieldItem& data) {
    if (sSendingSearch) return noErr;
    QV_CarbonEvent event(accepted);
    ControlRef field = nullptr;
    CFStringRef text = nullptr;
    if (event.GetParameter(kEventParamDirectObject, &field) != noErr ||
        GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text,
                       nullptr) != noErr) {
        return eventNotHandledErr;
    }
    QV_CarbonEvent search(kEventClassSearchField, kQVEventSearchTextEntered, kEventAttributeNone);
    search.SetParameter(kEventParamDirectObject, text);
    if (data.selected.menu.menuRef) search.SetParameter(kQVSearchCommandParam, data.selected);
    sSendingSearch = true;
    search.SendToWindow(HIViewGetWindow(field), 0);
    sSendingSearch = false;
    CFRelease(text);
    return noErr;
}

OSStatus SearchViewHandler(EventHandlerCallRef, EventRef event, void* userData) {
    auto& data = *static_cast<SearchFieldItem*>(userData);
    const UInt32 kind = GetEventKind(event);
    switch (GetEventClass(event)) {
        case kEventClassCommand: {
            HICommand command{};
            if (kind == kEventCommandProcess &&
                GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                  sizeof command, nullptr, &command) == noErr) {
                keepSelected(data, command);
                SelectMenuItem(data);
            }
            return eventNotHandledErr;
        }
        case kEventClassSearchField: {
            CFStringRef empty = CFSTR("");
            if (kind == kEventSearchFieldCancelClicked && data.searchField) {
                SetControlData(data.searchField, kControlEntireControl, kControlEditTextCFStringTag,
                               sizeof empty, &empty);
            }
            return eventNotHandledErr;
        }
        case kEventClassTextField:
            return kind == kEventTextAccepted ? sendSearch(event, data) : eventNotHandledErr;
        case kEventClassControl:
            if (kind != kEventControlGetSizeConstraints) return eventNotHandledErr;
            SetEventParameter(event, kEventParamMinimumSize, typeHISize, sizeof kFieldMinimum,
                              &kFieldMinimum);
            SetEventParameter(event, kEventParamMaximumSize, typeHISize, sizeof kFieldMaximum,
                              &kFieldMaximum);
            return noErr;
        default:
            return eventNotHandledErr;
    }
}

OSStatus construct(EventRef event) {
    HIToolbarItemRef item = nullptr;
    OSStatus status = QV_GetConstructedToolbarItem(event, &item);
    if (status != noErr) return status;
    auto* data = static_cast<SearchFieldItem*>(std::calloc(1, sizeof(SearchFieldItem)));
    if (!data) return memFullErr;
    data->item = item;
    sHIToolbarItemRefs.insert(item);
    return SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
}

OSStatus initialize(EventHandlerCallRef callRef, EventRef event, SearchFieldItem& data) {
    if (CallNextEventHandler(callRef, event) != noErr) return eventNotHandledErr;
    HIToolbarItemSetCommandID(data.item, kQVSearchFieldItemCommand);
    QV_CarbonEvent init(event);
    init.GetParameter(kSearchAttributesParam, &data.searchAttributes);
    MenuRef menu = nullptr;
    init.GetParameter(kMenuParam, &menu);
    if (menu) {
        UInt32 index = 0;
        init.GetParameter(kMenuItemIndexParam, &index);
        HICommand command{.attributes = kHICommandFromMenu,
                          .commandID = 0,
                          .menu = {.menuRef = menu, .menuItemIndex = MenuItemIndex(index)}};
        GetMenuItemCommandID(menu, command.menu.menuItemIndex, &command.commandID);
        keepSelected(data, command);
    } else {
        CFStringRef text = nullptr;
        if (init.GetParameter(kDescriptiveTextParam, &text) == noErr && text) {
            data.descriptiveText = static_cast<CFStringRef>(CFRetain(text));
        }
    }
    return noErr;
}

void destruct(SearchFieldItem* data) {
    sHIToolbarItemRefs.erase(data->item);
    for (EventHandlerRef handler : {data->toolbarHandler, data->menuHandler}) {
        if (handler) RemoveEventHandler(handler);
    }
    if (data->selected.menu.menuRef) ReleaseMenu(data->selected.menu.menuRef);
    if (data->descriptiveText) CFRelease(data->descriptiveText);
    std::free(data);
}

OSStatus SearchFieldItemHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

OSStatus createView(EventRef event, SearchFieldItem& data) {
    if (data.item) {
        UpdateLabelDisable(data.item);
        if (HIToolbarRef toolbar = HIToolbarItemGetToolbar(data.item)) {
            if (data.toolbarHandler) RemoveEventHandler(data.toolbarHandler);
            InstallEventHandler(HIObjectGetEventTarget(toolbar), SearchFieldItemHandler, 1,
                                &kDisplayModeChanged, &data, &data.toolbarHandler);
        }
    }
    const HIRect bounds = CGRectMake(0, 0, kFieldMinimum.width, kFieldMinimum.height);
    MenuRef menu = data.selected.menu.menuRef;
    if (HISearchFieldCreate(&bounds, data.searchAttributes, menu, data.descriptiveText,
                            &data.searchField) != noErr) {
        return eventNotHandledErr;
    }
    SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof data.searchField,
                      &data.searchField);
    if (!sKeyFilterUPP) sKeyFilterUPP = NewControlKeyFilterUPP(sKeyFilter);
    if (!sSearchViewHandlerUPP) sSearchViewHandlerUPP = NewEventHandlerUPP(SearchViewHandler);
    SetControlData(data.searchField, kControlEditTextPart, kControlEditTextKeyFilterTag,
                   sizeof sKeyFilterUPP, &sKeyFilterUPP);
    InstallEventHandler(GetControlEventTarget(data.searchField), sSearchViewHandlerUPP,
                        std::size(kFieldEvents), kFieldEvents, &data, nullptr);
    if (menu) {
        if (data.menuHandler) RemoveEventHandler(data.menuHandler);
        InstallEventHandler(GetMenuEventTarget(menu), sSearchViewHandlerUPP, 1, &kMenuCommand,
                            &data, &data.menuHandler);
        SelectMenuItem(data);
    }
    return noErr;
}

OSStatus performAction(const SearchFieldItem& data) {
    if (data.searchField) {
        if (WindowRef window = HIViewGetWindow(data.searchField)) {
            QV_FocusIntoTheSearchField(window);
        }
    }
    return eventNotHandledErr;
}

OSStatus SearchFieldItemHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    auto* data = static_cast<SearchFieldItem*>(userData);
    const UInt32 kind = GetEventKind(event);
    switch (GetEventClass(event)) {
        case kEventClassHIObject:
            switch (kind) {
                case kEventHIObjectConstruct:
                    return construct(event);
                case kEventHIObjectInitialize:
                    return initialize(callRef, event, *data);
                case kEventHIObjectDestruct:
                    destruct(data);
                    return noErr;
                default:
                    return eventNotHandledErr;
            }
        case kEventClassToolbarItem:
            if (kind == kEventToolbarItemCreateCustomView) return createView(event, *data);
            if (kind == kEventToolbarItemPerformAction) return performAction(*data);
            return eventNotHandledErr;
        case kEventClassToolbar:
            if (kind == kEventToolbarDisplayModeChanged) UpdateLabelDisable(data->item);
            return eventNotHandledErr;
        default:
            return eventNotHandledErr;
    }
}

}  // namespace

void RegisterCustomToolbarSearchFieldItemClass() {
    if (sRegistered) return;
    sRegistered = QV_RegisterClass(kQVSearchFieldToolbarItemClassID, kHIToolbarItemClassID,
                                   SearchFieldItemHandler, std::size(kClassEvents), kClassEvents,
                                   nullptr, nullptr) == noErr;
}

HIToolbarItemRef CreateSearchFieldToolbarItem(CFStringRef identifier, OptionBits itemAttributes,
                                              CFStringRef label, CFStringRef helpText,
                                              OptionBits searchAttributes, MenuRef menu,
                                              UInt16 menuItemIndex, CFStringRef descriptiveText) {
    RegisterCustomToolbarSearchFieldItemClass();
    QV_CarbonEvent init(kEventClassHIObject, kEventHIObjectInitialize, kEventAttributeNone);
    init.SetParameter(kEventParamToolbarItemIdentifier, identifier);
    init.SetParameter(kEventParamAttributes, UInt32{itemAttributes});
    init.SetParameter(kSearchAttributesParam, UInt32{searchAttributes});
    init.SetParameter(kMenuParam, menu);
    init.SetParameter(kMenuItemIndexParam, UInt32{menuItemIndex});
    init.SetParameter(kDescriptiveTextParam, descriptiveText);
    HIObjectRef object = nullptr;
    if (HIObjectCreate(kQVSearchFieldToolbarItemClassID, init.mEvent, &object) != noErr) {
        return nullptr;
    }
    auto item = reinterpret_cast<HIToolbarItemRef>(object);
    if (label) HIToolbarItemSetLabel(item, label);
    if (helpText) HIToolbarItemSetHelpText(item, helpText, nullptr);
    return item;
}

OSStatus UpdateLabelDisable(HIToolbarItemRef item) {
    if (!item) return -1;
    if (!sHIToolbarItemRefs.contains(item)) return noErr;
    HIToolbarRef toolbar = HIToolbarItemGetToolbar(item);
    if (!toolbar) return -2;
    HIToolbarDisplayMode mode = kHIToolbarDisplayModeDefault;
    OSStatus status = HIToolbarGetDisplayMode(toolbar, &mode);
    if (status != noErr) return status;
    if (mode == kHIToolbarDisplayModeLabelOnly) {
        HIToolbarItemChangeAttributes(item, 0, kHIToolbarItemLabelDisabled);
    } else {
        HIToolbarItemChangeAttributes(item, kHIToolbarItemLabelDisabled, 0);
    }
    return status;
}
