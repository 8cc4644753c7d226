#include "QV_Lib/Files/QV_LaunchUtils.h"

#include <cstring>

#include "Platform/Files/LaunchServices.h"
#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

constexpr int kLaunchFailed = -1;

}  // namespace

bool QV_LaunchUtils::IsPathApp(const QV_Path& path) {
    return HasFlag(path, kLSItemInfoIsApplication);
}

bool QV_LaunchUtils::IsPathPackage(const QV_Path& path) {
    return HasFlag(path, kLSItemInfoIsPackage);
}

bool QV_LaunchUtils::IsPathPlainFile(const QV_Path& path) {
    return HasFlag(path, kLSItemInfoIsPlainFile);
}

bool QV_LaunchUtils::IsPathContainer(const QV_Path& path) {
    return HasFlag(path, kLSItemInfoIsContainer);
}

bool QV_LaunchUtils::GetAppWithIdentifier(CFStringRef bundleId, QV_Path& app) {
    FSRef ref;
    if (LSFindApplicationForInfo(kLSUnknownCreator, bundleId, nullptr, &ref, nullptr) != noErr) {
        return false;
    }
    return SetFromRef(app, ref);
}

bool QV_LaunchUtils::GetDefaultMailApp(QV_Path& app) {
    CFURLRef mailto = CFURLCreateWithString(nullptr, CFSTR("mailto:"), nullptr);
    if (!mailto) return false;
    FSRef ref;
    OSStatus status = LSGetApplicationForURL(mailto, kLSRolesAll, &ref, nullptr);
    CFRelease(mailto);
    return status == noErr && SetFromRef(app, ref);
}

int QV_LaunchUtils::LaunchApp(const QV_Path& app, bool startClassic) {
    FSRef appRef;
    int status = noErr;
    app.GetFSRef(appRef, &status);
    if (status != noErr) return status;
    return Launch(appRef, nullptr, startClassic ? kLSLaunchStartClassic : kLSLaunchDefaults);
}

int QV_LaunchUtils::LaunchDocument(const QV_Path& doc) {
    FSRef docRef;
    int status = noErr;
    doc.GetFSRef(docRef, &status);
    if (status != noErr) return status;
    return LSOpenFSRef(&docRef, nullptr) == noErr ? 0 : kLaunchFailed;
}

int QV_LaunchUtils::LaunchDocumentWithApp(const QV_Path& doc, const QV_Path& app) {
    FSRef docRef;
    FSRef appRef;
    int status = noErr;
    doc.GetFSRef(docRef, &status);
    if (status != noErr) return status;
    app.GetFSRef(appRef, &status);
    if (status != noErr) return status;
    return Launch(appRef, &docRef, kLSLaunchDefaults);
}

int QV_LaunchUtils::LaunchURL(const char* url, CFStringEncoding encoding) {
    if (!url) return kLaunchFailed;
    return OpenURL(CFURLCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(url),
                                        static_cast<CFIndex>(std::strlen(url)), encoding, nullptr));
}

int QV_LaunchUtils::LaunchBrowserWithURL(CFStringRef url) {
    if (!url) return kLaunchFailed;
    return OpenURL(CFURLCreateWithString(nullptr, url, nullptr));
}

int QV_LaunchUtils::LaunchBrowserWithURL(const char* url) {
    return LaunchBrowserWithURL(static_cast<CFStringRef>(QV_String(url)));
}

int QV_LaunchUtils::LaunchBrowserWithFile(const QV_Path& file) {
    FSRef fileRef;
    file.GetFSRef(fileRef, nullptr);
    CFURLRef url = CFURLCreateFromFSRef(nullptr, &fileRef);
    if (!url) return fnfErr;
    return OpenURL(url);
}

bool QV_LaunchUtils::HasFlag(const QV_Path& path, LSItemInfoFlags flag) {
    FSRef ref;
    int status = noErr;
    path.GetFSRef(ref, &status);
    if (status != noErr) return false;
    LSItemInfoRecord info{};
    if (LSCopyItemInfoForRef(&ref, kLSRequestBasicFlagsOnly, &info) != noErr) return false;
    return (info.flags & flag) != 0;
}

int QV_LaunchUtils::Launch(const FSRef& app, const FSRef* doc, LSLaunchFlags flags) {
    LSLaunchFSRefSpec spec{.appRef = &app,
                           .numDocs = doc ? 1u : 0u,
                           .itemRefs = doc,
                           .passThruParams = nullptr,
                           .launchFlags = flags,
                           .asyncRefCon = nullptr};
    return LSOpenFromRefSpec(&spec, nullptr) == noErr ? 0 : kLaunchFailed;
}

// Takes over `url` (null when none could be made).
int QV_LaunchUtils::OpenURL(CFURLRef url) {
    if (!url) return kLaunchFailed;
    OSStatus status = LSOpenCFURLRef(url, nullptr);
    CFRelease(url);
    return status;
}

bool QV_LaunchUtils::SetFromRef(QV_Path& path, const FSRef& ref) {
    try {
        path.SetFSRef(ref);
        return true;
    } catch (const QV_Error&) {
        return false;
    }
}
