#pragma once
// A QV_String looked up by key in a bundle's localized string tables: the main bundle's
// (texts shared by all tools) or the tool's own. A key without an entry gives the key
// itself; a null key, table or bundle gives the empty text.

#include "QV_Lib/Strings/QV_String.h"

class QV_LocalString : public QV_String {
public:
    QV_LocalString() = default;
    QV_LocalString(CFStringRef key, CFBundleRef bundle);

    // The main bundle's default table.
    void Load(CFStringRef key);
    // The main bundle's named table.
    void Load(CFStringRef key, CFStringRef table);
    // The given bundle's default table.
    void Load(CFStringRef key, CFBundleRef bundle);
    // The tool bundle's default or named table.
    void LoadFromTool(CFStringRef key);
    void LoadFromTool(CFStringRef key, CFStringRef table);

    // The tool's bundle, not retained; set by the tool base when the tool initializes.
    static CFBundleRef mToolBundle;

private:
    void LoadFrom(CFBundleRef bundle, CFStringRef key, CFStringRef table);
};
