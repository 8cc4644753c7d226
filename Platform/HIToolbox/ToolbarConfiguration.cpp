// A toolbar's configuration in the application's preferences: under the key
// "HIToolbar <identifier>", a dictionary of the item identifiers in order ("Items"), the display
// mode ("DisplayMode") and the display size ("DisplaySize"). Toolbars with the same identifier
// share it.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"

namespace qvplat {
namespace {

const CFStringRef kItemsKey = CFSTR("Items");
const CFStringRef kDisplayModeKey = CFSTR("DisplayMode");
const CFStringRef kDisplaySizeKey = CFSTR("DisplaySize");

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

}  // namespace

void Toolbar::save() const {
    if (!(attributes_ & kHIToolbarAutoSavesConfig)) return;
    Owned<CFMutableArrayRef> identifiers(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (const ToolbarItem* item : items_)
        CFArrayAppendValue(identifiers.get(), item->identifier());
    Owned<CFNumberRef> mode = number(mode_);
    Owned<CFNumberRef> size = number(size_);
    const void* keys[] = {kItemsKey, kDisplayModeKey, kDisplaySizeKey};
    const void* values[] = {identifiers.get(), mode.get(), size.get()};
    Owned<CFDictionaryRef> configuration(CFDictionaryCreate(nullptr, keys, values, 3,
                                                            &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks));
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
    std::vector<Owned<CFStringRef>> identifiers;
    for (CFIndex i = 0; i < CFArrayGetCount(saved); ++i) {
        auto identifier = static_cast<CFStringRef>(CFArrayGetValueAtIndex(saved, i));
        if (stringCast(identifier)) identifiers.push_back(Owned<CFStringRef>::retained(identifier));
    }
    readChoice(configuration, kDisplayModeKey, kHIToolbarDisplayModeLabelOnly, mode_);
    readChoice(configuration, kDisplaySizeKey, kHIToolbarDisplaySizeSmall, size_);
    setItems(identifiers);
    return true;
}

}  // namespace qvplat
