#pragma once
// Preferences per application domain, kept as XML property lists in the user's
// preferences folder ($HOME/Library/Preferences/<domain>.plist).

#include "Platform/CoreFoundation/CFBase.h"

extern const CFStringRef kCFPreferencesCurrentApplication;
extern const CFStringRef kCFPreferencesAnyApplication;
extern const CFStringRef kCFPreferencesCurrentUser;
extern const CFStringRef kCFPreferencesAnyUser;
extern const CFStringRef kCFPreferencesCurrentHost;
extern const CFStringRef kCFPreferencesAnyHost;

// Values set are visible at once in the same process; Synchronize writes them out.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
Boolean CFPreferencesGetAppBooleanValue(CFStringRef key, CFStringRef applicationID,
                                        Boolean* keyExistsAndHasValidFormat);
CFIndex CFPreferencesGetAppIntegerValue(CFStringRef key, CFStringRef applicationID,
                                        Boolean* keyExistsAndHasValidFormat);
// Writes the domain's changes atomically and reads changes made by others; false when the
// file cannot be written.
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);
