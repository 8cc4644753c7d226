#include "Platform/Files/LaunchServices.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Files/ApplicationLaunch.h"
#include "Platform/Files/ApplicationSearch.h"
#include "Platform/Files/DesktopApplications.h"
#include "Platform/Files/LaunchItemInfo.h"
#include "Platform/Files/Opener.h"

namespace fs = std::filesystem;
using qvplat::Owned;
using qvplat::String;

namespace {

OSStatus pathOf(const FSRef* ref, fs::path* path) {
    if (!ref) return paramErr;
    UInt8 buffer[PATH_MAX];
    OSStatus status = FSRefMakePath(ref, buffer, sizeof buffer);
    if (status == noErr) *path = reinterpret_cast<const char*>(buffer);
    return status;
}

// The path of a file URL, resolved against its base; nothing for other URLs.
std::optional<fs::path> filePathOf(CFURLRef url) {
    UInt8 buffer[PATH_MAX];
    if (!CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer)) return std::nullopt;
    return fs::path(reinterpret_cast<const char*>(buffer));
}

// Writes whichever outputs are asked for.
OSStatus giveApplication(const fs::path& app, FSRef* outRef, CFURLRef* outURL) {
    if (outRef) {
        OSStatus status =
            FSPathMakeRef(reinterpret_cast<const UInt8*>(app.c_str()), outRef, nullptr);
        if (status != noErr) return status;
    }
    if (outURL) {
        std::error_code failed;
        *outURL = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(app.c_str()),
            static_cast<CFIndex>(app.native().size()), fs::is_directory(app, failed));
    }
    return noErr;
}

// An application starts; anything else goes to the desktop's opener.
OSStatus openItem(const fs::path& item) {
    std::error_code failed;
    if (!fs::exists(item, failed)) return fnfErr;
    if (qvplat::isApplication(item)) return qvplat::launchApplication(item, {});
    return qvplat::openWithDesktop(fs::absolute(item).string());
}

std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return text;
}

// The absolute form of the URL's text, made into a URL again to be sure it is one, with a
// scheme; nothing otherwise.
std::optional<std::string> checkedURLText(CFURLRef url) {
    Owned<CFURLRef> absolute(CFURLCopyAbsoluteURL(url));
    if (!absolute) return std::nullopt;
    Owned<CFURLRef> checked(
        CFURLCreateWithString(nullptr, CFURLGetString(absolute.get()), nullptr));
    Owned<CFStringRef> scheme(checked ? CFURLCopyScheme(checked.get()) : nullptr);
    if (!scheme) return std::nullopt;
    return String::toUTF8(CFURLGetString(checked.get()));
}

}  // namespace

OSStatus LSCopyItemInfoForRef(const FSRef* inItemRef, LSRequestedInfo inWhichInfo,
                              LSItemInfoRecord* outItemInfo) {
    if (!outItemInfo) return paramErr;
    fs::path path;
    OSStatus status = pathOf(inItemRef, &path);
    return status == noErr ? qvplat::copyItemInfo(path, inWhichInfo, outItemInfo) : status;
}

OSStatus LSCopyItemInfoForURL(CFURLRef inURL, LSRequestedInfo inWhichInfo,
                              LSItemInfoRecord* outItemInfo) {
    if (!inURL || !outItemInfo) return paramErr;
    std::optional<fs::path> path = filePathOf(inURL);
    if (!path) return kLSDataUnavailableErr;
    return qvplat::copyItemInfo(*path, inWhichInfo, outItemInfo);
}

OSStatus LSFindApplicationForInfo(OSType inCreator, CFStringRef inBundleID, CFStringRef inName,
                                  FSRef* outAppRef, CFURLRef* outAppURL) {
    qvplat::ApplicationCriteria criteria{
        .creator = inCreator,
        .bundleID = String::toUTF8(inBundleID),
        .name = String::toUTF8(inName),
    };
    if (criteria.empty()) return paramErr;
    std::optional<fs::path> app = qvplat::findApplication(criteria);
    return app ? giveApplication(*app, outAppRef, outAppURL) : kLSApplicationNotFoundErr;
}

OSStatus LSGetApplicationForURL(CFURLRef inURL, LSRolesMask, FSRef* outAppRef,
                                CFURLRef* outAppURL) {
    if (!inURL) return paramErr;
    std::optional<std::string> type;
    if (std::optional<fs::path> file = filePathOf(inURL)) {
        type = qvplat::desktopFileType(*file);
    } else if (Owned<CFStringRef> scheme(CFURLCopyScheme(inURL)); scheme) {
        type = "x-scheme-handler/" + lowercase(String::toUTF8(scheme.get()));
    }
    std::optional<fs::path> app = type ? qvplat::defaultApplicationFor(*type) : std::nullopt;
    return app ? giveApplication(*app, outAppRef, outAppURL) : kLSApplicationNotFoundErr;
}

OSStatus LSOpenFSRef(const FSRef* inRef, FSRef* outLaunchedRef) {
    fs::path path;
    if (OSStatus status = pathOf(inRef, &path); status != noErr) return status;
    OSStatus status = openItem(path);
    if (status == noErr && outLaunchedRef && qvplat::isApplication(path)) *outLaunchedRef = *inRef;
    return status;
}

OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL) {
    if (outLaunchedURL) *outLaunchedURL = nullptr;
    if (!inURL) return paramErr;
    if (std::optional<fs::path> file = filePathOf(inURL)) return openItem(*file);
    std::optional<std::string> text = checkedURLText(inURL);
    return text ? qvplat::openWithDesktop(*text) : OSStatus{paramErr};
}

OSStatus LSOpenFromRefSpec(const LSLaunchFSRefSpec* inLaunchSpec, FSRef* outLaunchedRef) {
    if (!inLaunchSpec || (inLaunchSpec->numDocs > 0 && !inLaunchSpec->itemRefs)) return paramErr;
    if (inLaunchSpec->launchFlags & kLSLaunchInClassic) return kLSNoClassicEnvironmentErr;
    std::vector<fs::path> documents(inLaunchSpec->numDocs);
    for (ItemCount i = 0; i < inLaunchSpec->numDocs; ++i) {
        if (OSStatus status = pathOf(&inLaunchSpec->itemRefs[i], &documents[i]); status != noErr) {
            return status;
        }
    }
    if (!inLaunchSpec->appRef) {
        if (documents.empty()) return paramErr;
        for (const fs::path& document : documents) {
            if (OSStatus status = openItem(document); status != noErr) return status;
        }
        return noErr;
    }
    fs::path app;
    if (OSStatus status = pathOf(inLaunchSpec->appRef, &app); status != noErr) return status;
    OSStatus status = qvplat::launchApplication(app, documents);
    if (status == noErr && outLaunchedRef) *outLaunchedRef = *inLaunchSpec->appRef;
    return status;
}
