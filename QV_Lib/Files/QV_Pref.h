#pragma once
// The preference store in two levels: each category is one top-level key of the application's
// preference domain whose value is a dictionary of settings (strings, signed 32-bit integers,
// byte blocks). A null application id means the current application. There are no defaults:
// a getter that finds nothing of the right kind returns false and the caller keeps its own.
// Setters do not synchronize; their values are visible to getters at once.

#include "Platform/CoreFoundation/CoreFoundation.h"

extern "C" {

// On success *value holds one reference, which the caller releases. A key present with a
// value of another kind sets *value to null; an absent category or key leaves it alone.
Boolean QV_GetPrefString(CFStringRef category, CFStringRef key, CFStringRef* value,
                         CFStringRef applicationID);
Boolean QV_GetPrefInteger(CFStringRef category, CFStringRef key, SInt32* value,
                          CFStringRef applicationID);
// True only when the stored block holds exactly `size` bytes; then they are copied.
Boolean QV_GetPrefData(CFStringRef category, CFStringRef key, void* buffer, CFIndex size,
                       CFStringRef applicationID);
// *size becomes the stored block's length, or 0 when there is none.
Boolean QV_GetPrefDataSize(CFStringRef category, CFStringRef key, CFIndex* size,
                           CFStringRef applicationID);

Boolean QV_SetPrefString(CFStringRef category, CFStringRef key, CFStringRef value,
                         CFStringRef applicationID);
Boolean QV_SetPrefInteger(CFStringRef category, CFStringRef key, SInt32 value,
                          CFStringRef applicationID);
Boolean QV_SetPrefData(CFStringRef category, CFStringRef key, const void* bytes, CFIndex length,
                       CFStringRef applicationID);
// Writes the domain's changes to its preference file.
Boolean QV_PrefSynchronize(CFStringRef applicationID);

// The stored category dictionary (owned by the caller), or null when it is missing or is not
// a dictionary.
CFDictionaryRef QV_GetPrefCategory(CFStringRef category, CFStringRef applicationID);
// A mutable copy of the category, or a new empty dictionary (owned by the caller).
CFMutableDictionaryRef QV_EnsurePrefCategory(CFStringRef category, CFStringRef applicationID);
}
