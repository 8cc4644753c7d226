// The help and property-list services of the tool base.

#include <string>

#include "QV_Lib/Files/QV_FilePath.h"
#include "QV_Lib/Files/QV_LaunchUtils.h"
#include "QV_Lib/Files/QV_Locations.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Tool/QV_ToolBase.h"
#include "QV_Lib/Windows/QV_Error.h"

Boolean QV_ToolBase::DispToolHelp(CFStringRef key) {
    QV_Path folder;
    // The place is given whether it exists or not; only a folder there counts.
    if (!QV_GetLibraryHelpPath(folder) || !QV_LaunchUtils::IsPathContainer(folder)) return false;
    QV_LocalString page;
    page.LoadFromTool(key);
    std::string relative;
    page.Get(relative);
    try {
        QV_Path path;
        path.MakePath(folder, relative.c_str());
        QV_LaunchUtils::LaunchBrowserWithFile(path);
    } catch (const QV_Error&) {
        // A page that is missing, or a folder on its way, is not reported.
    }
    return true;
}

CFPropertyListRef QV_ToolBase::CreatePropertyListFromFile(CFURLRef url) {
    CFDataRef data = nullptr;
    SInt32 error = 0;
    if (!url ||
        !CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &error)) {
        return nullptr;
    }
    CFPropertyListRef list =
        CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, nullptr);
    CFRelease(data);
    return list;
}
