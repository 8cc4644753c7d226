#include "Platform/Media/Icon.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/IconDrawer.h"
#include "Platform/Media/Icons.h"

namespace qvplat {
namespace {

OSStatus drawIcon(CGContextRef context, const CGRect& rect, Icon* icon) {
    return PlotIconRefInContext(context, &rect, kAlignNone, kTransformNone, nullptr,
                                kIconServicesNormalUsageFlag, icon);
}

}  // namespace

CFTypeID Icon::typeID() {
    static const CFTypeID id = registerDynamicType("IconRef");
    return id;
}

Icon* Icon::cast(IconRef ref) { return ref && asObject(ref)->typeID() == typeID() ? ref : nullptr; }

Icon* Icon::create(std::vector<IconImage> images) {
    // From the first icon on, the toolbox can draw the icons it is given.
    IconDrawer::set(drawIcon);
    return new Icon(std::move(images));
}

Icon::Icon(std::vector<IconImage> images) : Object(typeID()), images_(std::move(images)) {
    std::stable_sort(images_.begin(), images_.end(),
                     [](const IconImage& a, const IconImage& b) { return a.side() < b.side(); });
}

const IconImage& Icon::imageNearest(double side) const {
    const IconImage* best = &images_.front();
    for (const IconImage& image : images_) {
        const double distance = std::abs(image.side() - side);
        const double bestDistance = std::abs(best->side() - side);
        if (distance < bestDistance || (distance == bestDistance && image.side() > best->side()))
            best = &image;
    }
    return *best;
}

}  // namespace qvplat

OSErr AcquireIconRef(IconRef theIconRef) {
    qvplat::Icon* icon = qvplat::Icon::cast(theIconRef);
    if (!icon) return paramErr;
    icon->retain();
    return noErr;
}

OSErr ReleaseIconRef(IconRef theIconRef) {
    qvplat::Icon* icon = qvplat::Icon::cast(theIconRef);
    if (!icon) return paramErr;
    icon->release();
    return noErr;
}

OSErr GetIconRefOwners(IconRef theIconRef, UInt16* owners) {
    qvplat::Icon* icon = qvplat::Icon::cast(theIconRef);
    if (!icon || !owners) return paramErr;
    *owners = static_cast<UInt16>(std::min<CFIndex>(icon->retainCount(), 0xFFFF));
    return noErr;
}
