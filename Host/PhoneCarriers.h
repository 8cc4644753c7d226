#pragma once
// The carriers a person can choose, in the order the preferences list them, with the
// pictogram set of each; -1 is no set.

#include <span>

struct PhoneCarrier {
    const char* name;
    int set;
};

std::span<const PhoneCarrier> phoneCarriers();
// The carrier's name for a set, "None" for -1 or a set no carrier has.
const char* phoneCarrierName(int set);
