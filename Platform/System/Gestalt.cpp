#include "Platform/System/Gestalt.h"

namespace {

// The version this platform stand-in reports: 10.4.9.
constexpr SInt32 kMajor = 10;
constexpr SInt32 kMinor = 4;
constexpr SInt32 kBugFix = 9;

// The platform's packed form: major in BCD, then one digit each for minor and bug fix.
constexpr SInt32 packedVersion() {
    return (kMajor / 10) << 12 | (kMajor % 10) << 8 | kMinor << 4 | kBugFix;
}
static_assert(packedVersion() == 0x1049);

}  // namespace

OSErr Gestalt(OSType selector, SInt32* response) {
    if (!response) return paramErr;
    switch (selector) {
        case gestaltSystemVersion:
            *response = packedVersion();
            return noErr;
        case gestaltSystemVersionMajor:
            *response = kMajor;
            return noErr;
        case gestaltSystemVersionMinor:
            *response = kMinor;
            return noErr;
        case gestaltSystemVersionBugFix:
            *response = kBugFix;
            return noErr;
        case gestaltMenuMgrAttr:
            *response = gestaltMenuMgrPresentMask | gestaltMenuMgrAquaLayoutMask;
            return noErr;
        default:
            return gestaltUndefSelectorErr;
    }
}
