#pragma once
// The test bundle holding Views.nib, made the main bundle for the length of a test. A base
// of the test fixtures, so that it is opened before their leak checks count the live
// objects: the bundle and what it has read stay registered for the program's life.

#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFURL.h"

namespace nibtest {

inline const std::string kNibBundleFolder =
    std::string(QV_TEST_DATA_DIR) + "/QV_Lib/Windows/Nibs.bundle";

class NibBundle {
public:
    NibBundle() {
        setenv("QV_MAIN_BUNDLE", kNibBundleFolder.c_str(), 1);
        bundle_ = CFBundleGetMainBundle();
        // Reads the information and resource folders the nib search reads.
        if (CFURLRef url =
                CFBundleCopyResourceURL(bundle_, CFSTR("Views"), CFSTR("nib"), nullptr)) {
            CFRelease(url);
        }
    }
    ~NibBundle() { unsetenv("QV_MAIN_BUNDLE"); }
    NibBundle(const NibBundle&) = delete;
    NibBundle& operator=(const NibBundle&) = delete;

    // Borrowed, as the main bundle is.
    CFBundleRef bundle() const { return bundle_; }

private:
    CFBundleRef bundle_ = nullptr;
};

}  // namespace nibtest
