/*
 * Answers carrier lookups from one fixed table, by pictogram set or as a menu title.
 */
#include "Host/PhoneCarriers.h"

#include "Host/HostText.h"

namespace {

constexpr PhoneCarrier kCarriers[] = {
    {"None", -1}, {"docomo", 0}, {"au", 1}, {"SoftBank", 2}, {"WILLCOM", 3},
};

}  // namespace

std::span<const PhoneCarrier> phoneCarriers() { return kCarriers; }

const char* phoneCarrierName(int set) {
    for (const PhoneCarrier& carrier : kCarriers) {
        if (carrier.set == set) return carrier.name;
    }
    // An unmatched set falls back on the first row, so the row without a set has to stay first.
    return kCarriers[0].name;
}

CFStringRef copyPhoneCarrierTitle(const PhoneCarrier& carrier) {
    if (carrier.set == -1) return copyHostText(CFSTR("CarrierNone"), carrier.name);
    return CFStringCreateWithCString(nullptr, carrier.name, kCFStringEncodingUTF8);
}
