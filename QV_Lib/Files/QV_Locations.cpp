#include "QV_Lib/Files/QV_Locations.h"

#include <string>

#include "QV_Lib/Files/QV_DiskFile.h"
#include "QV_Lib/Strings/QV_String.h"

namespace {

constexpr const char* kProductFolder = "Quenvar";

// For the places that report every failure by their result.
template <class Find>
bool withoutThrowing(Find find) {
    try {
        return find();
    } catch (...) {
        return false;
    }
}

// The product's own folder: a file standing in its place is replaced. Failures throw.
void makeFolder(const QV_Path& place) {
    bool isFolder = false;
    if (QV_DiskFile::Exist(place, &isFolder)) {
        if (isFolder) return;
        QV_DiskFile::RemoveFile(place);
    }
    QV_DiskFile::CreateDirectory(place, nullptr);
}

// The home folder's Library belongs to the user, not the product: it is made when missing
// (a fresh home here has none), but whatever stands there already is left alone.
void makeFolderIfMissing(const QV_Path& place) {
    if (!QV_DiskFile::Exist(place, nullptr)) QV_DiskFile::CreateDirectory(place, nullptr);
}

// `relative` below the folder that `base` names; with `create`, its last folder is made.
// Tool and sub-folder names are the caller's: as names, they never lead above that folder.
bool placeBelow(QV_Path& path, QV_Path base, const char* relative, bool create) {
    if (!relative || !*relative) return false;
    base.ChangeDirectory();
    base.SetFileName(relative);
    path = base;
    if (create) makeFolder(path);
    return true;
}

bool placeInBundle(QV_Path& path, const char* relative) {
    QV_Path bundle;
    return QV_GetMainBundlePath(bundle) && placeBelow(path, bundle, relative, false);
}

bool placeInHomeLibrary(QV_Path& path, const std::string& leaf, bool create) {
    QV_Path home;
    if (!QV_GetSystemPath(home, kCurrentUserFolderType, false)) return false;
    if (create) {
        QV_Path library;
        placeBelow(library, home, "Library", false);
        makeFolderIfMissing(library);
    }
    return placeBelow(path, home, ("Library/" + leaf).c_str(), create);
}

std::string macJapanese(CFStringRef text) {
    std::string bytes;
    QV_String(text).Get(bytes);
    return bytes;
}

}  // namespace

bool QV_GetMainBundlePath(QV_Path& path) {
    CFBundleRef bundle = CFBundleGetMainBundle();
    if (!bundle) return false;
    CFURLRef url = CFBundleCopyBundleURL(bundle);
    if (!url) return false;
    FSRef ref;
    bool found = CFURLGetFSRef(url, &ref);
    CFRelease(url);
    if (!found) return false;
    path.SetFSRef(ref);
    return true;
}

bool QV_GetChargeAppPath(QV_Path& path) { return placeInBundle(path, "Contents/ChargeApp"); }

bool QV_GetMemoAppPath(QV_Path& path) { return placeInBundle(path, "Contents/MemoApp"); }

bool QV_GetSystemPath(QV_Path& path, unsigned long folderType, bool create) {
    FSRef ref;
    if (FSFindFolder(kOnSystemDisk, static_cast<OSType>(folderType), create, &ref) != noErr) {
        return false;
    }
    path.SetFSRef(ref);
    return true;
}

bool QV_GetLibraryPath(QV_Path& path) {
    return withoutThrowing([&] { return placeInBundle(path, "Contents/Library"); });
}

bool QV_GetDigestPath(QV_Path& path) {
    return withoutThrowing(
        [&] { return placeInBundle(path, "Contents/Library/Share/Jpn/spec_digest"); });
}

bool QV_GetDetailPath(QV_Path& path) {
    return withoutThrowing(
        [&] { return placeInBundle(path, "Contents/Library/Share/Jpn/spec_detail"); });
}

bool QV_GetLibraryHelpPath(QV_Path& path) {
    return withoutThrowing([&] { return placeInBundle(path, "Contents/Library/Help"); });
}

bool QV_GetLibraryAboutPath(QV_Path& path) {
    return withoutThrowing([&] { return placeInBundle(path, "Contents/Library/About"); });
}

bool QV_GetLibraryAgreementPath(QV_Path& path) {
    return withoutThrowing([&] { return placeInBundle(path, "Contents/Library/Agreement"); });
}

bool QV_GetQVfMPreferencePath(QV_Path& path, bool create) {
    return withoutThrowing([&] { return placeInHomeLibrary(path, "Preferences", create); });
}

bool QV_GetQVfMDocumentPath(QV_Path& path, bool create) {
    return withoutThrowing([&] {
        QV_Path documents;
        return QV_GetSystemPath(documents, kDocumentsFolderType, create) &&
               placeBelow(path, documents, kProductFolder, create);
    });
}

bool QV_GetQVfMLibraryPath(QV_Path& path, bool create) {
    return withoutThrowing([&] { return placeInHomeLibrary(path, kProductFolder, create); });
}

bool QV_GetQVfMToolDocumentPath(QV_Path& path, const char* tool, bool create) {
    return withoutThrowing([&] {
        QV_Path product;
        return QV_GetQVfMDocumentPath(product, create) && placeBelow(path, product, tool, create);
    });
}

bool QV_GetQVfMToolDocumentPath(QV_Path& path, CFStringRef tool, bool create) {
    return QV_GetQVfMToolDocumentPath(path, macJapanese(tool).c_str(), create);
}

bool QV_GetQVfMToolDocumentSubPath(QV_Path& path, const char* tool, const char* sub, bool create) {
    return withoutThrowing([&] {
        QV_Path toolFolder;
        return QV_GetQVfMToolDocumentPath(toolFolder, tool, create) &&
               placeBelow(path, toolFolder, sub, create);
    });
}

bool QV_GetQVfMToolDocumentSubPath(QV_Path& path, CFStringRef tool, CFStringRef sub, bool create) {
    return QV_GetQVfMToolDocumentSubPath(path, macJapanese(tool).c_str(), macJapanese(sub).c_str(),
                                         create);
}

bool QV_GetQVfMToolLibraryPath(QV_Path& path, const char* tool, bool create) {
    return withoutThrowing([&] {
        QV_Path product;
        return QV_GetQVfMLibraryPath(product, create) && placeBelow(path, product, tool, create);
    });
}

bool QV_GetQVfMToolLibraryPath(QV_Path& path, CFStringRef tool, bool create) {
    return QV_GetQVfMToolLibraryPath(path, macJapanese(tool).c_str(), create);
}
