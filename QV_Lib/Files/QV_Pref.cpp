#include "QV_Lib/Files/QV_Pref.h"

#include <cstring>

namespace {

CFStringRef domain(CFStringRef applicationID) {
    return applicationID ? applicationID : kCFPreferencesCurrentApplication;
}

bool hasType(CFTypeRef value, CFTypeID type) { return value && CFGetTypeID(value) == type; }

// Hands the value stored under `key` to `read` when the category holds the key; false when it
// does not. `read` decides the result from the value, which may be of any type or null.
template <class Read>
Boolean readSetting(CFStringRef category, CFStringRef key, CFStringRef applicationID, Read read) {
    if (!key) return false;
    CFDictionaryRef settings = QV_GetPrefCategory(category, applicationID);
    if (!settings) return false;
    const void* value = nullptr;
    Boolean result = CFDictionaryGetValueIfPresent(settings, key, &value) && read(value);
    CFRelease(settings);
    return result;
}

// The whole category is written back: the store knows only top-level keys.
Boolean writeSetting(CFStringRef category, CFStringRef key, CFTypeRef value,
                     CFStringRef applicationID) {
    if (!category || !key || !value) return false;
    CFMutableDictionaryRef settings = QV_EnsurePrefCategory(category, applicationID);
    if (!settings) return false;
    CFDictionarySetValue(settings, key, value);
    CFPreferencesSetAppValue(category, settings, domain(applicationID));
    CFRelease(settings);
    return true;
}

// Stores a value made for the call and lets it go again.
Boolean writeMadeSetting(CFStringRef category, CFStringRef key, CFTypeRef made,
                         CFStringRef applicationID) {
    if (!made) return false;
    Boolean written = writeSetting(category, key, made, applicationID);
    CFRelease(made);
    return written;
}

}  // namespace

extern "C" {

Boolean QV_GetPrefString(CFStringRef category, CFStringRef key, CFStringRef* value,
                         CFStringRef applicationID) {
    if (!value) return false;
    return readSetting(category, key, applicationID, [value](CFTypeRef stored) {
        bool isString = hasType(stored, CFStringGetTypeID());
        *value = isString ? static_cast<CFStringRef>(CFRetain(stored)) : nullptr;
        return isString;
    });
}

Boolean QV_GetPrefInteger(CFStringRef category, CFStringRef key, SInt32* value,
                          CFStringRef applicationID) {
    if (!value) return false;
    return readSetting(category, key, applicationID, [value](CFTypeRef stored) {
        if (!hasType(stored, CFNumberGetTypeID())) return false;
        // A value that does not fit is still converted, as the platform converts it.
        CFNumberGetValue(static_cast<CFNumberRef>(stored), kCFNumberSInt32Type, value);
        return true;
    });
}

Boolean QV_GetPrefData(CFStringRef category, CFStringRef key, void* buffer, CFIndex size,
                       CFStringRef applicationID) {
    if (!buffer && size > 0) return false;
    return readSetting(category, key, applicationID, [buffer, size](CFTypeRef stored) {
        if (!hasType(stored, CFDataGetTypeID())) return false;
        auto data = static_cast<CFDataRef>(stored);
        if (CFDataGetLength(data) != size) return false;
        if (size > 0) std::memcpy(buffer, CFDataGetBytePtr(data), static_cast<std::size_t>(size));
        return true;
    });
}

Boolean QV_GetPrefDataSize(CFStringRef category, CFStringRef key, CFIndex* size,
                           CFStringRef applicationID) {
    if (!size) return false;
    *size = 0;
    return readSetting(category, key, applicationID, [size](CFTypeRef stored) {
        if (!hasType(stored, CFDataGetTypeID())) return false;
        *size = CFDataGetLength(static_cast<CFDataRef>(stored));
        return true;
    });
}

Boolean QV_SetPrefString(CFStringRef category, CFStringRef key, CFStringRef value,
                         CFStringRef applicationID) {
    return writeSetting(category, key, value, applicationID);
}

Boolean QV_SetPrefInteger(CFStringRef category, CFStringRef key, SInt32 value,
                          CFStringRef applicationID) {
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    return writeMadeSetting(category, key, number, applicationID);
}

Boolean QV_SetPrefData(CFStringRef category, CFStringRef key, const void* bytes, CFIndex length,
                       CFStringRef applicationID) {
    if (!bytes && length > 0) return false;
    CFDataRef data = CFDataCreate(nullptr, static_cast<const UInt8*>(bytes), length);
    return writeMadeSetting(category, key, data, applicationID);
}

Boolean QV_PrefSynchronize(CFStringRef applicationID) {
    return CFPreferencesAppSynchronize(domain(applicationID));
}

CFDictionaryRef QV_GetPrefCategory(CFStringRef category, CFStringRef applicationID) {
    if (!category) return nullptr;
    CFPropertyListRef stored = CFPreferencesCopyAppValue(category, domain(applicationID));
    if (hasType(stored, CFDictionaryGetTypeID())) return static_cast<CFDictionaryRef>(stored);
    if (stored) CFRelease(stored);
    return nullptr;
}

CFMutableDictionaryRef QV_EnsurePrefCategory(CFStringRef category, CFStringRef applicationID) {
    CFDictionaryRef stored = QV_GetPrefCategory(category, applicationID);
    if (!stored) {
        return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                         &kCFTypeDictionaryValueCallBacks);
    }
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, stored);
    CFRelease(stored);
    return copy;
}
}
