#include "Platform/HIToolbox/ToolbarItem.h"

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/UserFocus.h"
#include "Platform/HIToolbox/HIObjectClass.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

Owned<EventRef> makeItemEvent(UInt32 kind) {
    return Owned<EventRef>(Event::create(kEventClassToolbarItem, kind, GetCurrentEventTime(), 0));
}

Owned<CFStringRef> copyOf(CFStringRef text) {
    return Owned<CFStringRef>(text ? CFStringCreateCopy(nullptr, text) : nullptr);
}

}  // namespace

ToolbarItem::ToolbarItem(HIObjectClass& objectClass) : HIObject(objectClass) {}

ToolbarItem::~ToolbarItem() { destruct(); }

ToolbarItem* ToolbarItem::cast(const void* ref) {
    return dynamic_cast<ToolbarItem*>(HIObject::cast(ref));
}

OSStatus ToolbarItem::create(CFStringRef classID, CFStringRef identifier, OptionBits attributes,
                             ToolbarItem** outItem) {
    if (!stringCast(identifier)) return paramErr;
    Owned<EventRef> init(
        Event::create(kEventClassHIObject, kEventHIObjectInitialize, GetCurrentEventTime(), 0));
    EventParameters& parameters = init.get()->parameters();
    parameters.set(kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof identifier,
                   &identifier);
    parameters.set(kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
    HIObjectRef object = nullptr;
    OSStatus status = HIObjectCreate(classID, init.get(), &object);
    if (status != noErr) return status;
    ToolbarItem* item = cast(object);
    if (!item) {
        CFRelease(object);
        return paramErr;
    }
    *outItem = item;
    return noErr;
}

OSStatus ToolbarItem::standardHandler(EventHandlerCallRef callRef, Event& event) {
    if (event.is(kEventClassHIObject, kEventHIObjectInitialize)) {
        CFStringRef identifier = nullptr;
        if (event.parameters().get(kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr,
                                   sizeof identifier, nullptr, &identifier) != noErr ||
            !stringCast(identifier)) {
            return paramErr;
        }
        identifier_ = copyOf(identifier);
        event.parameters().get(kEventParamAttributes, typeUInt32, nullptr, sizeof attributes_,
                               nullptr, &attributes_);
        attributes_ &= kHIToolbarItemValidAttrs;
        return noErr;
    }
    if (event.is(kEventClassToolbarItem, kEventToolbarItemPerformAction)) return sendCommand();
    return HIObject::standardHandler(callRef, event);
}

void ToolbarItem::changeAttributes(OptionBits set, OptionBits clear) {
    const bool wasEnabled = isEnabled();
    attributes_ = ((attributes_ & ~clear) | (set & ~clear)) & kHIToolbarItemValidAttrs;
    if (isEnabled() != wasEnabled) changed(kEventToolbarItemEnabledStateChanged);
}

void ToolbarItem::setLabel(CFStringRef label) {
    label_ = copyOf(label);
    changed(kEventToolbarItemLabelChanged);
}

void ToolbarItem::setHelpText(CFStringRef shortText, CFStringRef longText) {
    helpText_ = copyOf(shortText);
    longHelpText_ = copyOf(longText);
    changed(kEventToolbarItemHelpTextChanged);
}

void ToolbarItem::setCommand(MenuCommand command) {
    command_ = command;
    changed(kEventToolbarItemCommandIDChanged);
}

void ToolbarItem::setIcon(IconRef icon) {
    icon_ = Owned<IconRef>::retained(icon);
    image_ = Owned<CGImageRef>();
    changed(kEventToolbarItemImageChanged);
}

void ToolbarItem::setImage(CGImageRef image) {
    image_ = Owned<CGImageRef>::retained(image);
    icon_ = Owned<IconRef>();
    changed(kEventToolbarItemImageChanged);
}

void ToolbarItem::setEnabled(bool enabled) {
    if (enabled) {
        changeAttributes(0, kHIToolbarItemDisabled);
    } else {
        changeAttributes(kHIToolbarItemDisabled, 0);
    }
}

// The item hears of the change first, then its toolbar shows it.
void ToolbarItem::changed(UInt32 kind) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<EventRef> event = makeItemEvent(kind);
    Dispatcher::send(*event.get(), *this, kEventTargetDontPropagate);
    if (toolbar) toolbar->itemChanged(*this);
}

OSStatus ToolbarItem::performAction() {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<EventRef> event = makeItemEvent(kEventToolbarItemPerformAction);
    HIToolbarItemRef self = this;
    event.get()->parameters().set(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof self, &self);
    return Dispatcher::send(*event.get(), *this, kEventTargetDontPropagate);
}

Owned<HIViewRef> ToolbarItem::makeCustomView() {
    Owned<EventRef> event = makeItemEvent(kEventToolbarItemCreateCustomView);
    if (Dispatcher::send(*event.get(), *this, kEventTargetDontPropagate) != noErr) return {};
    ControlRef made = nullptr;
    event.get()->parameters().get(kEventParamControlRef, typeControlRef, nullptr, sizeof made,
                                  nullptr, &made);
    // The handler answered a view it made: its reference is the toolbar's now.
    return Owned<HIViewRef>(View::cast(made) ? made : nullptr);
}

// To the window the toolbar shows in, and from there to the application; to the user focus when
// the item asks for it, or when it shows nowhere.
OSStatus ToolbarItem::sendCommand() {
    if (command_ == 0) return noErr;
    HICommand command{.attributes = 0, .commandID = command_, .menu = {}};
    Owned<EventRef> event(
        Event::create(kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0));
    event.get()->parameters().set(kEventParamDirectObject, typeHICommand, sizeof command, &command);
    Window* window = toolbar ? toolbar->window() : nullptr;
    if (window && !(attributes_ & kHIToolbarItemSendCmdToUserFocus)) {
        return Dispatcher::send(*event.get(), *window);
    }
    return Dispatcher::send(*event.get(), UserFocus::the());
}

}  // namespace qvplat
