#pragma once
// A bundle's identity as a tool keeps it: the bundle, its identifier and codes, and the short
// version strings of the bundle and of the host application (the main bundle).

#include "Platform/CoreFoundation/CoreFoundation.h"

class QV_Bundle {
public:
    QV_Bundle() = default;
    // Releases every reference the record holds.
    ~QV_Bundle();

    // Each reference is released once, by the record that retained it.
    QV_Bundle(const QV_Bundle&) = delete;
    QV_Bundle& operator=(const QV_Bundle&) = delete;

    // Fills the record from `bundle` (null: the main bundle; none: the record stays empty),
    // letting go of what it held before. A version value that is no string is left out.
    void Initialize(CFBundleRef bundle);

    CFBundleRef mBundle = nullptr;
    CFStringRef mIdentifier = nullptr;
    OSType mCreator = 0;
    OSType mType = 0;
    CFStringRef mShortVersion = nullptr;
    CFStringRef mMainShortVersion = nullptr;

private:
    void Clear();
};
