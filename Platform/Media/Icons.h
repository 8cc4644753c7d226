#pragma once
// Icon services: icon families read from icon files (the 'icns' format, its PNG elements),
// registered under a creator and type code, counted references to them, and drawing them into
// the current QuickDraw port or a Core Graphics context at the image size that best fits.
//
// The reference RegisterIconRefFromFSRef hands out is the registration's own: UnregisterIconRef
// gives it up, so a caller that registers and unregisters releases nothing itself. GetIconRef
// and AcquireIconRef hand out references the caller releases with ReleaseIconRef.
// A creator and type never registered have no icon: GetIconRef answers noSuchIconErr rather
// than a generic picture the caller did not ask for.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Files/Files.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {
class Icon;
}
typedef qvplat::Icon* IconRef;

enum : OSErr {
    invalidIconRefErr = -2580,
    noSuchIconErr = -2582,
    // The file is no icon family (truncated, an element running past its end, a PNG element
    // that does not decode) or holds no image of a kind that is read.
    noIconDataAvailableErr = -2583,
};

// Where the icon goes inside the rectangle: the low two bits place it vertically, the next two
// horizontally; none centres it on that axis.
typedef SInt16 IconAlignmentType;
enum : IconAlignmentType {
    kAlignNone = 0x00,
    kAlignVerticalCenter = 0x01,
    kAlignTop = 0x02,
    kAlignBottom = 0x03,
    kAlignHorizontalCenter = 0x04,
    kAlignAbsoluteCenter = kAlignVerticalCenter | kAlignHorizontalCenter,
    kAlignCenterTop = kAlignTop | kAlignHorizontalCenter,
    kAlignCenterBottom = kAlignBottom | kAlignHorizontalCenter,
    kAlignLeft = 0x08,
    kAlignCenterLeft = kAlignVerticalCenter | kAlignLeft,
    kAlignTopLeft = kAlignTop | kAlignLeft,
    kAlignBottomLeft = kAlignBottom | kAlignLeft,
    kAlignRight = 0x0C,
    kAlignCenterRight = kAlignVerticalCenter | kAlignRight,
    kAlignTopRight = kAlignTop | kAlignRight,
    kAlignBottomRight = kAlignBottom | kAlignRight,
};

// How the icon is shown: disabled greys it, selected darkens it; the two combine. The other
// states (offline, open, the label colours) draw the icon as it is.
typedef SInt16 IconTransformType;
enum : IconTransformType {
    kTransformNone = 0x00,
    kTransformDisabled = 0x01,
    kTransformOffline = 0x02,
    kTransformOpen = 0x03,
    kTransformLabel1 = 0x0100,
    kTransformLabel7 = 0x0700,
    kTransformSelected = 0x4000,
    kTransformSelectedDisabled = kTransformSelected | kTransformDisabled,
};

// Accepted and ignored: there are no badges or special usages here.
typedef UInt32 IconServicesUsageFlags;
enum : IconServicesUsageFlags {
    kIconServicesNormalUsageFlag = 0,
};

// Reads the icon file and registers it under (creator, iconType); *outIcon is the
// registration's reference. A pair already registered keeps its icon: the call hands out one
// more registration of it (each is undone by one UnregisterIconRef). paramErr for a null
// argument, the file's error when it cannot be read, noIconDataAvailableErr for a file that
// is no usable icon family.
OSErr RegisterIconRefFromFSRef(OSType creator, OSType iconType, const FSRef* iconFile,
                               IconRef* outIcon);
// Undoes one registration of the pair: noSuchIconErr when it is not registered.
OSErr UnregisterIconRef(OSType creator, OSType iconType);
// One more reference of the registered icon, on any volume: noSuchIconErr (and null) when the
// pair is not registered.
OSErr GetIconRef(SInt16 vRefNum, OSType creator, OSType iconType, IconRef* theIconRef);
// paramErr for null or anything that is not an icon.
OSErr AcquireIconRef(IconRef theIconRef);
OSErr ReleaseIconRef(IconRef theIconRef);
// The number of references the icon has now.
OSErr GetIconRefOwners(IconRef theIconRef, UInt16* owners);

// Into the current port, over what is there, through its clip and visible regions. paramErr
// without a port, rectangle or icon; an empty rectangle draws nothing.
OSErr PlotIconRef(const Rect* theRect, IconAlignmentType align, IconTransformType transform,
                  IconServicesUsageFlags theIconServicesUsageFlags, IconRef theIconRef);
// Into the context's user space, the icon's top row towards greater y (upright in a bitmap
// context, upside down in a flipped one, as images are), and "top" alignment towards greater
// y too. The label colour is accepted for the label transforms, which draw no label here.
OSStatus PlotIconRefInContext(CGContextRef inContext, const CGRect* inRect,
                              IconAlignmentType inAlign, IconTransformType inTransform,
                              const RGBColor* inLabelColor, IconServicesUsageFlags inFlags,
                              IconRef inIconRef);
