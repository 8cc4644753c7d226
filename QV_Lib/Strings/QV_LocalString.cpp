#include "QV_Lib/Strings/QV_LocalString.h"

CFBundleRef QV_LocalString::mToolBundle = nullptr;

QV_LocalString::QV_LocalString(CFStringRef key, CFBundleRef bundle) { Load(key, bundle); }

void QV_LocalString::Load(CFStringRef key) { LoadFrom(CFBundleGetMainBundle(), key, nullptr); }

void QV_LocalString::Load(CFStringRef key, CFStringRef table) {
    Clear();
    if (table) LoadFrom(CFBundleGetMainBundle(), key, table);
}

void QV_LocalString::Load(CFStringRef key, CFBundleRef bundle) { LoadFrom(bundle, key, nullptr); }

void QV_LocalString::LoadFromTool(CFStringRef key) { LoadFrom(mToolBundle, key, nullptr); }

void QV_LocalString::LoadFromTool(CFStringRef key, CFStringRef table) {
    Clear();
    if (table) LoadFrom(mToolBundle, key, table);
}

void QV_LocalString::LoadFrom(CFBundleRef bundle, CFStringRef key, CFStringRef table) {
    Clear();
    // The key doubles as the value for a missing entry, so a lookup never yields nothing.
    if (bundle && key) Adopt(CFBundleCopyLocalizedString(bundle, key, key, table));
}
