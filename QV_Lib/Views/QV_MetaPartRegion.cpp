#include "QV_Lib/Views/QV_MetaPartRegion.h"

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Windows/QV_Rect.h"

OSStatus QV_MetaPartRegion(const CGRect& bounds, short part, RgnHandle region) {
    if (region && (part == kControlStructureMetaPart || part == kControlContentMetaPart)) {
        const Rect rect = QV_Rect(bounds);
        RectRgn(region, &rect);
    }
    return noErr;
}
