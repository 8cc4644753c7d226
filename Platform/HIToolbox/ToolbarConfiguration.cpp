// A toolbar's configuration in the application's preferences: under the key
// "HIToolbar <identifier>", a dictionary of the item identifiers in order ("Items"), beside them
// each item's persistent data ("ItemData": for each item a dictionary holding its data under
// "Data", empty for an item without any), the display mode ("DisplayMode"), the display size
// ("DisplaySize") and whether the toolbar shows in its window ("Shown"). Toolbars with the same
// identifier share it.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"

namespace qvplat {
namespace {

const CFStringRef kItemsKey = CFSTR("Items");
const CFStringRef kDisplayModeKey = CFSTR("DisplayMode");
const CFStringRef kDisplaySizeKey = CFSTR("DisplaySize");
const CFStringRef kItemDataKey = CFSTR("ItemData");
const CFStringRef kDataKey = CFSTR("Data");
const CFStringRef kShownKey = CFSTR("Shown");

Owned<CFStringRef> preferenceKey(CFStringRef identifier) {
    return Owned<CFStringRef>(
        String::create(u"HIToolbar " + std::u16string(String::view(identifier))));
}

Owned<CFNumberRef> number(UInt32 value) {
    const SInt32 signedValue = static_cast<SInt32>(value);
    return Owned<CFNumberRef>(CFNumberCreate(nullptr, kCFNumberSInt32Type, &signedValue));
}

// The number under the key when it is one of the choices' range, else nothing.
bool readChoice(CFDictionaryRef configuration, CFStringRef key, UInt32 last, UInt32& out) {
    auto value = static_cast<CFNumberRef>(CFDictionaryGetValue(configuration, key));
    if (!value || CFGetTypeID(value) != CFNumberGetTypeID()) return false;
    SInt32 read = 0;
    if (!CFNumberGetValue(value, kCFNumberSInt32Type, &read) || read < 1 ||
        static_cast<UInt32>(read) > last) {
        return false;
    }
    out = static_cast<UInt32>(read);
    return true;
}

Owned<CFDictionaryRef> dictionary(const void** keys, const void** values, CFIndex count) {
    return Owned<CFDictionaryRef>(CFDictionaryCreate(nullptr, keys, values, count,
                                                     &kCFTypeDictionaryKeyCallBacks,
                                                     &kCFTypeDictionaryValueCallBacks));
}

// What the item answers to kEventToolbarItemGetPersistentData, held in a dictionary as it is
// saved.
Owned<CFDictionaryRef> persistentDataOf(ToolbarItem& item) {
    Owned<EventRef> event(Event::create(kEventClassToolbarItem, kEventToolbarItemGetPersistentData,
                                        GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    CFTypeRef data = nullptr;
    if (Dispatcher::send(*event.get(), item, kEventTargetDontPropagate) == noErr) {
        parameters.get(kEventParamToolbarItemConfigData, typeCFTypeRef, nullptr, sizeof data,
                       nullptr, &data);
    }
    const void* keys[] = {kDataKey};
    const void* values[] = {data};
    return dictionary(keys, values, data ? 1 : 0);
}

// The data saved for the item at the index: borrowed from the configuration, null for none.
CFTypeRef savedDataAt(CFDictionaryRef configuration, CFIndex index) {
    auto data = static_cast<CFArrayRef>(CFDictionaryGetValue(configuration, kItemDataKey));
    if (!data || CFGetTypeID(data) != CFArrayGetTypeID() || index >= CFArrayGetCount(data)) {
        return nullptr;
    }
    auto entry = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(data, index));
    if (!entry || CFGetTypeID(entry) != CFDictionaryGetTypeID()) return nullptr;
    return CFDictionaryGetValue(entry, kDataKey);
}

}  // namespace

void Toolbar::save() const {
    if (!(attributes_ & kHIToolbarAutoSavesConfig)) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<CFMutableArrayRef> identifiers(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    Owned<CFMutableArrayRef> data(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (ToolbarItem* item : items_) {
        CFArrayAppendValue(identifiers.get(), item->identifier());
        CFArrayAppendValue(data.get(), persistentDataOf(*item).get());
    }
    Owned<CFNumberRef> mode = number(mode_);
    Owned<CFNumberRef> size = number(size_);
    const void* keys[] = {kItemsKey, kItemDataKey, kDisplayModeKey, kDisplaySizeKey, kShownKey};
    const void* values[] = {identifiers.get(), data.get(), mode.get(), size.get(),
                            shown_ ? kCFBooleanTrue : kCFBooleanFalse};
    Owned<CFDictionaryRef> configuration = dictionary(keys, values, 5);
    CFPreferencesSetAppValue(preferenceKey(identifier_.get()).get(), configuration.get(),
                             kCFPreferencesCurrentApplication);
}

// A configuration without its list of items is none; items the delegate no longer makes are
// left out.
bool Toolbar::restore() {
    Owned<CFPropertyListRef> value(CFPreferencesCopyAppValue(preferenceKey(identifier_.get()).get(),
                                                             kCFPreferencesCurrentApplication));
    auto configuration = static_cast<CFDictionaryRef>(value.get());
    if (!configuration || CFGetTypeID(configuration) != CFDictionaryGetTypeID()) return false;
    auto saved = static_cast<CFArrayRef>(CFDictionaryGetValue(configuration, kItemsKey));
    if (!saved || CFGetTypeID(saved) != CFArrayGetTypeID()) return false;
    std::vector<ItemToMake> items;
    for (CFIndex i = 0; i < CFArrayGetCount(saved); ++i) {
        auto identifier = static_cast<CFStringRef>(CFArrayGetValueAtIndex(saved, i));
        if (!stringCast(identifier)) continue;
        items.push_back(
            ItemToMake{.identifier = Owned<CFStringRef>::retained(identifier),
                       .configData = Owned<CFTypeRef>::retained(savedDataAt(configuration, i))});
    }
    readChoice(configuration, kDisplayModeKey, kHIToolbarDisplayModeLabelOnly, mode_);
    readChoice(configuration, kDisplaySizeKey, kHIToolbarDisplaySizeSmall, size_);
    auto shown = static_cast<CFBooleanRef>(CFDictionaryGetValue(configuration, kShownKey));
    shown_ = shown && CFGetTypeID(shown) == CFBooleanGetTypeID() && CFBooleanGetValue(shown);
    setItems(items);
    return true;
}

}  // namespace qvplat
