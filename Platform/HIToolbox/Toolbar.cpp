#include "Platform/HIToolbox/Toolbar.h"

#include <algorithm>

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/HIObjectClass.h"
#include "Platform/HIToolbox/StandardToolbarItems.h"
#include "Platform/HIToolbox/ToolbarCustomization.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

Owned<EventRef> makeToolbarEvent(UInt32 kind) {
    return Owned<EventRef>(Event::create(kEventClassToolbar, kind, GetCurrentEventTime(), 0));
}

CFIndex clampedIndex(CFIndex index, std::size_t count) {
    const auto last = static_cast<CFIndex>(count);
    return index < 0 || index > last ? last : index;
}

std::vector<Toolbar*>& liveToolbars() {
    static auto* toolbars = new std::vector<Toolbar*>;
    return *toolbars;
}

}  // namespace

Toolbar::Toolbar(HIObjectClass& objectClass) : HIObject(objectClass) {
    liveToolbars().push_back(this);
}

Toolbar::~Toolbar() {
    destruct();
    std::erase(liveToolbars(), this);
    // No events from here on: the record is going.
    for (ToolbarItem* item : items_) {
        item->toolbar = nullptr;
        item->release();
    }
}

const std::vector<Toolbar*>& Toolbar::live() { return liveToolbars(); }

Toolbar* Toolbar::cast(const void* ref) { return dynamic_cast<Toolbar*>(HIObject::cast(ref)); }

OSStatus Toolbar::create(CFStringRef identifier, OptionBits attributes, Toolbar** outToolbar) {
    if (!stringCast(identifier) || !outToolbar) return paramErr;
    HIObjectClass* toolbarClass = HIObjectClass::find(kHIToolbarClassID);
    HIObject* object = nullptr;
    OSStatus status = HIObject::create(*toolbarClass, nullptr, &object);
    if (status != noErr) return status;
    auto* toolbar = static_cast<Toolbar*>(object);
    toolbar->identifier_ = Owned<CFStringRef>(CFStringCreateCopy(nullptr, identifier));
    toolbar->attributes_ = attributes & kHIToolbarValidAttrs;
    *outToolbar = toolbar;
    return noErr;
}

OSStatus Toolbar::standardHandler(EventHandlerCallRef callRef, Event& event) {
    if (!event.is(kEventClassToolbar, kEventToolbarCreateItemWithIdentifier)) {
        return HIObject::standardHandler(callRef, event);
    }
    CFStringRef identifier = nullptr;
    event.parameters().get(kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr,
                           sizeof identifier, nullptr, &identifier);
    Owned<HIToolbarItemRef> item = makeStandardToolbarItem(identifier);
    if (!item) return eventNotHandledErr;
    HIToolbarItemRef made = item.release();
    event.parameters().set(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof made, &made);
    return noErr;
}

void Toolbar::changeAttributes(OptionBits set, OptionBits clear) {
    attributes_ = ((attributes_ & ~clear) | (set & ~clear)) & kHIToolbarValidAttrs;
}

void Toolbar::setDisplayMode(HIToolbarDisplayMode mode) {
    if (mode == kHIToolbarDisplayModeDefault) mode = kHIToolbarDisplayModeIconAndLabel;
    if (mode == mode_) return;
    mode_ = mode;
    notify(kEventToolbarDisplayModeChanged, nullptr, 0);
    changed();
}

void Toolbar::setDisplaySize(HIToolbarDisplaySize size) {
    if (size == kHIToolbarDisplaySizeDefault) size = kHIToolbarDisplaySizeNormal;
    if (size == size_) return;
    size_ = size;
    notify(kEventToolbarDisplaySizeChanged, nullptr, 0);
    changed();
}

const std::vector<ToolbarItem*>& Toolbar::items() {
    load();
    return items_;
}

// What the toolbar saved last time wins over the defaults; nothing is saved while loading.
void Toolbar::load() {
    if (loaded_) return;
    loaded_ = true;
    loading_ = true;
    if (!(attributes_ & kHIToolbarAutoSavesConfig) || !restore()) useDefaultItems();
    loading_ = false;
}

void Toolbar::insert(ToolbarItem& item, CFIndex index) {
    load();
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    const CFIndex at = clampedIndex(index, items_.size());
    item.retain();
    item.toolbar = this;
    items_.insert(items_.begin() + at, &item);
    if (view_) makeItemView(item);
    notify(kEventToolbarItemAdded, &item, at);
    changed();
}

void Toolbar::remove(CFIndex index) {
    load();
    if (index < 0 || index >= static_cast<CFIndex>(items_.size())) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<HIToolbarItemRef> item(items_[static_cast<std::size_t>(index)]);  // the toolbar's
    if (item.get()->view) disposeItemView(*item.get());
    items_.erase(items_.begin() + index);
    item.get()->toolbar = nullptr;
    notify(kEventToolbarItemRemoved, item.get(), index);
    changed();
}

void Toolbar::move(CFIndex from, CFIndex to) {
    load();
    if (from < 0 || from >= static_cast<CFIndex>(items_.size())) return;
    to = clampedIndex(to, items_.size());
    if (to == from || to == from + 1) return;
    Owned<HIToolbarItemRef> item = Owned<HIToolbarItemRef>::retained(items_[from]);
    remove(from);
    insert(*item.get(), to > from ? to - 1 : to);
}

void Toolbar::insertIdentifier(CFStringRef identifier, CFIndex index) {
    for (std::size_t i = 0; i < items().size(); ++i) {
        ToolbarItem& present = *items_[i];
        if (CFEqual(present.identifier(), identifier) &&
            !(present.attributes() & kHIToolbarItemAllowDuplicates)) {
            move(static_cast<CFIndex>(i), index);
            return;
        }
    }
    if (Owned<HIToolbarItemRef> item = makeItem(identifier, nullptr)) insert(*item.get(), index);
}

void Toolbar::useDefaultItems() {
    std::vector<ItemToMake> defaults;
    for (Owned<CFStringRef>& identifier : askIdentifiers(kEventToolbarGetDefaultIdentifiers)) {
        defaults.push_back(ItemToMake{.identifier = std::move(identifier), .configData = {}});
    }
    setItems(defaults);
}

void Toolbar::setItems(const std::vector<ItemToMake>& items) {
    while (!items_.empty()) remove(static_cast<CFIndex>(items_.size()) - 1);
    for (const ItemToMake& wanted : items) {
        Owned<HIToolbarItemRef> item = makeItem(wanted.identifier.get(), wanted.configData.get());
        if (item) insert(*item.get(), static_cast<CFIndex>(items_.size()));
    }
}

CFIndex Toolbar::indexOf(const ToolbarItem& item) const {
    auto found = std::find(items_.begin(), items_.end(), &item);
    return found == items_.end() ? -1 : found - items_.begin();
}

Owned<HIToolbarItemRef> Toolbar::makeItem(CFStringRef identifier, CFTypeRef configData) {
    if (!stringCast(identifier)) return {};
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<EventRef> event = makeToolbarEvent(kEventToolbarCreateItemWithIdentifier);
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof identifier,
                   &identifier);
    if (configData) {
        parameters.set(kEventParamToolbarItemConfigData, typeCFTypeRef, sizeof configData,
                       &configData);
    }
    return itemAnswered(*event.get());
}

Owned<HIToolbarItemRef> Toolbar::itemAnswered(Event& event) {
    if (Dispatcher::send(event, *this, kEventTargetDontPropagate) != noErr) return {};
    HIToolbarItemRef made = nullptr;
    event.parameters().get(kEventParamToolbarItem, typeHIToolbarItemRef, nullptr, sizeof made,
                           nullptr, &made);
    // The handler answered an item it made: its reference is the caller's now.
    return Owned<HIToolbarItemRef>(ToolbarItem::cast(made) ? made : nullptr);
}

std::vector<Owned<CFStringRef>> Toolbar::askIdentifiers(UInt32 kind) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<CFMutableArrayRef> array(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    Owned<EventRef> event = makeToolbarEvent(kind);
    CFMutableArrayRef filled = array.get();
    event.get()->parameters().set(kEventParamMutableArray, typeCFMutableArrayRef, sizeof filled,
                                  &filled);
    std::vector<Owned<CFStringRef>> identifiers;
    if (Dispatcher::send(*event.get(), *this, kEventTargetDontPropagate) != noErr) {
        return identifiers;
    }
    for (CFIndex i = 0; i < CFArrayGetCount(filled); ++i) {
        auto identifier = static_cast<CFStringRef>(CFArrayGetValueAtIndex(filled, i));
        if (stringCast(identifier)) identifiers.push_back(Owned<CFStringRef>::retained(identifier));
    }
    return identifiers;
}

void Toolbar::itemChanged(ToolbarItem& item) {
    if (!item.view) return;
    item.view->setEnabled(item.isEnabled());
    relayOut();
}

void Toolbar::notify(UInt32 kind, ToolbarItem* item, CFIndex index) {
    Owned<EventRef> event = makeToolbarEvent(kind);
    EventParameters& parameters = event.get()->parameters();
    HIToolbarRef self = this;
    parameters.set(kEventParamToolbar, typeHIToolbarRef, sizeof self, &self);
    if (item) {
        HIToolbarItemRef itemRef = item;
        parameters.set(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof itemRef, &itemRef);
        parameters.set(kEventParamIndex, typeCFIndex, sizeof index, &index);
    }
    Dispatcher::send(*event.get(), *this, kEventTargetDontPropagate);
}

void Toolbar::itemDataChanged() {
    if (loaded_ && !loading_) save();
}

void Toolbar::setShown(bool shown) {
    if (!(attributes_ & kHIToolbarAutoSavesConfig) || shown == shown_) return;
    shown_ = shown;
    if (loaded_ && !loading_) save();
}

void Toolbar::changed() {
    relayOut();
    if (customization_) customization_->showDisplayLook();
    if (loaded_ && !loading_) save();
}

}  // namespace qvplat
