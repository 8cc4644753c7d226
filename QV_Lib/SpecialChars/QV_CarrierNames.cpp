// Carrier names to pictogram sets.

#include <array>

#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Strings/QV_String.h"

namespace {

struct CarrierName {
    const char* name;
    int set;
};

// The first equal name decides.
constexpr std::array<CarrierName, 7> kCarrierNames{{
    {"docomo", 0},
    {"j-phone", 2},
    {"vodafone", 2},
    {"SoftBank", 2},
    {"au", 1},
    {"tu-ka", 1},
    {"WILLCOM", 3},
}};

}  // namespace

int QV_SpecialChars::CarriorToCharset(const char* carrier) {
    if (!carrier) return -1;
    const QV_String name(carrier);
    for (const CarrierName& known : kCarrierNames) {
        const QV_String knownName(known.name);
        if (name.Compare(knownName, kCFCompareCaseInsensitive) == kCFCompareEqualTo) {
            return known.set;
        }
    }
    return -1;
}
