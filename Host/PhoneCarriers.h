#pragma once
// The carriers a person can choose, in the order the preferences list them, with the
// pictogram set of each; -1 is no set.

#include <span>

#include "Platform/CoreFoundation/CoreFoundation.h"

struct PhoneCarrier {
    const char* name;
    int set;
};

std::span<const PhoneCarrier> phoneCarriers();
// The carrier's name for a set, "None" for -1 or a set no carrier has.
const char* phoneCarrierName(int set);
// The carrier's name as a person sees it in menus, "None" in the person's language (owned).
CFStringRef copyPhoneCarrierTitle(const PhoneCarrier& carrier);
