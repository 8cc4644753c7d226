#pragma once
// The well-known locations: places inside the host application's package, the user's
// folders, and the product's folders under Documents and the home folder's Library, with
// one folder per tool. Each function writes the place into `path` and answers whether it
// could. With `create`, the last folder of the place is made, and a file standing there
// is replaced by it; without, the place is given whether it exists or not. Tool and
// sub-folder names are Mac Japanese; a sub-folder name may hold "/".

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "QV_Lib/Files/QV_FilePath.h"

// The host application's package itself. False without a main bundle; path errors are
// thrown, as are those of the two auxiliary applications.
bool QV_GetMainBundlePath(QV_Path& path);
bool QV_GetChargeAppPath(QV_Path& path);
bool QV_GetMemoAppPath(QV_Path& path);
// The platform's folder of that type ('cusr', 'docs', 'pref', ...); false when there is none.
bool QV_GetSystemPath(QV_Path& path, unsigned long folderType, bool create);

// Inside the package's Contents/Library. These and the product folders never throw.
bool QV_GetLibraryPath(QV_Path& path);
bool QV_GetDigestPath(QV_Path& path);
bool QV_GetDetailPath(QV_Path& path);
bool QV_GetLibraryHelpPath(QV_Path& path);
bool QV_GetLibraryAboutPath(QV_Path& path);
bool QV_GetLibraryAgreementPath(QV_Path& path);

// The home folder's Library/Preferences, Documents/Quenvar and Library/Quenvar.
bool QV_GetQVfMPreferencePath(QV_Path& path, bool create);
bool QV_GetQVfMDocumentPath(QV_Path& path, bool create);
bool QV_GetQVfMLibraryPath(QV_Path& path, bool create);

// A tool's folders inside the product folders; with `create` every level is made.
bool QV_GetQVfMToolDocumentPath(QV_Path& path, const char* tool, bool create);
bool QV_GetQVfMToolDocumentPath(QV_Path& path, CFStringRef tool, bool create);
bool QV_GetQVfMToolDocumentSubPath(QV_Path& path, const char* tool, const char* sub, bool create);
bool QV_GetQVfMToolDocumentSubPath(QV_Path& path, CFStringRef tool, CFStringRef sub, bool create);
bool QV_GetQVfMToolLibraryPath(QV_Path& path, const char* tool, bool create);
bool QV_GetQVfMToolLibraryPath(QV_Path& path, CFStringRef tool, bool create);
