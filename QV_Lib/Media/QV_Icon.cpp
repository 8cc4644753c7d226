#include "QV_Lib/Media/QV_Icon.h"

namespace {

// What an icon is drawn without a label colour of its own.
constexpr RGBColor kDefaultLabelColor{.red = 0, .green = 0, .blue = 0};
constexpr OSErr kNoIconErr = -1;

}  // namespace

CFBundleRef QV_Icon::mToolBundle = nullptr;
OSType QV_Icon::mToolCreator = 0;

QV_Icon::QV_Icon(IconRef icon) { SetIconRef(icon); }

QV_Icon::QV_Icon(OSType creator, OSType type, CFStringRef name, CFBundleRef bundle) {
    Regist(creator, type, name, bundle);
}

QV_Icon::~QV_Icon() { GiveUp(); }

OSStatus QV_Icon::GiveUp() {
    OSStatus status = noErr;
    if (mRegistered) {
        status = UnregisterIconRef(mCreator, mType);
        mCreator = 0;
        mType = 0;
        mRegistered = false;
    } else if (mIcon) {
        status = ReleaseIconRef(mIcon);
    }
    mIcon = nullptr;
    return status;
}

// The new reference is taken before the old one goes: the two may be the same icon, whose
// last reference this object could hold.
OSStatus QV_Icon::SetIconRef(IconRef icon) {
    if (!icon) return GiveUp();
    const OSStatus taken = AcquireIconRef(icon);
    GiveUp();
    if (taken == noErr) mIcon = icon;
    return taken;
}

IconRef QV_Icon::Copy() const {
    if (mIcon) AcquireIconRef(mIcon);
    return mIcon;
}

OSStatus QV_Icon::Regist(OSType creator, OSType type, CFStringRef name, CFBundleRef bundle) {
    if (!name && bundle) return noErr;
    // What was held before would otherwise stay registered with nobody left to undo it.
    GiveUp();
    mCreator = creator;
    mType = type;
    if (name) {
        RegisterResource(name, bundle);
    } else if (GetIconRef(kOnSystemDisk, creator, type, &mIcon) != noErr) {
        mIcon = nullptr;
    }
    return noErr;
}

void QV_Icon::RegisterResource(CFStringRef name, CFBundleRef bundle) {
    CFURLRef url = CFBundleCopyResourceURL(bundle ? bundle : CFBundleGetMainBundle(), name,
                                           CFSTR("icns"), nullptr);
    if (!url) return;
    FSRef file;
    if (CFURLGetFSRef(url, &file)) {
        IconRef icon = nullptr;
        if (RegisterIconRefFromFSRef(mCreator, mType, &file, &icon) == noErr) {
            mIcon = icon;
            mRegistered = true;
        }
    }
    CFRelease(url);
}

OSStatus QV_Icon::RegistFromTool(OSType type, CFStringRef name) {
    return Regist(mToolCreator, type, name, mToolBundle);
}

OSErr QV_Icon::PlotIcon(const Rect* rect, IconAlignmentType align, IconTransformType transform,
                        IconServicesUsageFlags flags) const {
    if (!mIcon) return kNoIconErr;
    return PlotIconRef(rect, align, transform, flags, mIcon);
}

OSStatus QV_Icon::PlotIconInContext(CGContextRef context, const CGRect* rect,
                                    IconAlignmentType align, IconTransformType transform,
                                    const RGBColor* labelColor,
                                    IconServicesUsageFlags flags) const {
    if (!mIcon) return kNoIconErr;
    return PlotIconRefInContext(context, rect, align, transform,
                                labelColor ? labelColor : &kDefaultLabelColor, flags, mIcon);
}
