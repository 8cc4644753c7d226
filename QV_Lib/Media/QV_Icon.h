#pragma once
// One icon of the platform's icon services: one this object registered itself from an icon
// family resource ("icns") of a bundle, under a creator and type, or one it only references.
// It gives up what it holds when it goes: a registration is undone, a reference released.
// References handed out by Copy stay valid after that, until their holder releases them.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Media/Icons.h"

class QV_Icon {
public:
    QV_Icon() = default;
    // Holds one more reference of `icon`, as SetIconRef.
    explicit QV_Icon(IconRef icon);
    // As Regist.
    QV_Icon(OSType creator, OSType type, CFStringRef name, CFBundleRef bundle);
    ~QV_Icon();

    // A copy would undo the same registration twice.
    QV_Icon(const QV_Icon&) = delete;
    QV_Icon& operator=(const QV_Icon&) = delete;

    // Gives up the held icon and holds one more reference of `icon` (null leaves the object
    // empty): the status of taking the reference (nothing is held when it fails), or of
    // giving up the old icon.
    OSStatus SetIconRef(IconRef icon);
    // One more reference of the held icon, which the caller releases; null when none is held.
    IconRef Copy() const;
    // Registers the resource `name` of type "icns" in `bundle` (null: the main bundle) under
    // creator and type; without name and bundle, references the system's icon for them. A
    // null name with a bundle leaves everything as it was. Failures leave no icon; always 0.
    OSStatus Regist(OSType creator, OSType type, CFStringRef name, CFBundleRef bundle);
    // Regist in the tool's bundle under the tool's creator.
    OSStatus RegistFromTool(OSType type, CFStringRef name);

    // -1 without an icon; otherwise the icon services' status.
    OSErr PlotIcon(const Rect* rect, IconAlignmentType align, IconTransformType transform,
                   IconServicesUsageFlags flags) const;
    // Black when no label colour is given.
    OSStatus PlotIconInContext(CGContextRef context, const CGRect* rect, IconAlignmentType align,
                               IconTransformType transform, const RGBColor* labelColor,
                               IconServicesUsageFlags flags) const;

    // The tool's bundle, not retained, and its creator code; set by the tool base.
    static CFBundleRef mToolBundle;
    static OSType mToolCreator;

private:
    // Undoes this object's registration or releases its reference, and empties it.
    OSStatus GiveUp();
    void RegisterResource(CFStringRef name, CFBundleRef bundle);

    OSType mCreator = 0;
    OSType mType = 0;
    IconRef mIcon = nullptr;
    Boolean mRegistered = false;
};
