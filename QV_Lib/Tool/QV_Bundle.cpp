#include "QV_Lib/Tool/QV_Bundle.h"

#include <initializer_list>

namespace {

// The bundle's "CFBundleShortVersionString", retained; null when absent or not a string.
CFStringRef CopyShortVersion(CFBundleRef bundle) {
    CFTypeRef value =
        CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleShortVersionString"));
    if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return nullptr;
    return static_cast<CFStringRef>(CFRetain(value));
}

}  // namespace

QV_Bundle::~QV_Bundle() { Clear(); }

void QV_Bundle::Clear() {
    for (CFTypeRef held : {CFTypeRef(mBundle), CFTypeRef(mIdentifier), CFTypeRef(mShortVersion),
                           CFTypeRef(mMainShortVersion)}) {
        if (held) CFRelease(held);
    }
    mBundle = nullptr;
    mIdentifier = nullptr;
    mShortVersion = nullptr;
    mMainShortVersion = nullptr;
    mCreator = 0;
    mType = 0;
}

void QV_Bundle::Initialize(CFBundleRef bundle) {
    Clear();
    if (!bundle) bundle = CFBundleGetMainBundle();
    if (!bundle) return;
    CFRetain(bundle);
    mBundle = bundle;
    mIdentifier = CFBundleGetIdentifier(bundle);
    if (mIdentifier) CFRetain(mIdentifier);
    CFBundleGetPackageInfo(bundle, &mType, &mCreator);
    mShortVersion = CopyShortVersion(bundle);
    if (CFBundleRef main = CFBundleGetMainBundle()) mMainShortVersion = CopyShortVersion(main);
}
