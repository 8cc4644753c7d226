#pragma once
// Asking the launch services what an item is, finding applications, and opening
// applications, documents and URLs. Every path is resolved with QV_Path::GetFSRef; the queries
// answer false for a path that does not resolve, and the launches return its status.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Files/LaunchServices.h"
#include "QV_Lib/Files/QV_FilePath.h"

class QV_LaunchUtils {
public:
    static bool IsPathApp(const QV_Path& path);
    static bool IsPathPackage(const QV_Path& path);
    static bool IsPathPlainFile(const QV_Path& path);
    static bool IsPathContainer(const QV_Path& path);

    static bool GetAppWithIdentifier(CFStringRef bundleId, QV_Path& app);
    static bool GetDefaultMailApp(QV_Path& app);

    // 0 when launched, the path's status when it does not resolve, -1 when the launch fails.
    static int LaunchApp(const QV_Path& app, bool startClassic);
    static int LaunchDocument(const QV_Path& doc);
    static int LaunchDocumentWithApp(const QV_Path& doc, const QV_Path& app);

    // -1 when no URL can be made of the text; otherwise the launch services' status.
    static int LaunchURL(const char* url, CFStringEncoding encoding);
    static int LaunchBrowserWithURL(CFStringRef url);
    // `url` is Mac Japanese.
    static int LaunchBrowserWithURL(const char* url);
    // A missing file throws QV_Error -2004; -43 when the file has no URL.
    static int LaunchBrowserWithFile(const QV_Path& file);

private:
    static bool HasFlag(const QV_Path& path, LSItemInfoFlags flag);
    static int Launch(const FSRef& app, const FSRef* doc, LSLaunchFlags flags);
    static int OpenURL(CFURLRef url);
    static bool SetFromRef(QV_Path& path, const FSRef& ref);
};
