#include "QV_Lib/Files/QV_ResFromBundle.h"

#include <cstdio>

QV_ResFromBundle::QV_ResFromBundle(CFStringRef name, CFBundleRef bundle)
    : mPreviousResFile(CurResFile()) {
    if (!bundle) bundle = CFBundleGetMainBundle();
    if (!bundle) return;
    CFURLRef url = CFBundleCopyResourceURL(bundle, name, CFSTR("rsrc"), nullptr);
    if (!url) return;
    mOpenedResFile = Open(url);
    CFRelease(url);
    if (mOpenedResFile == -1) {
        std::printf("QV_ResFromBundle : Error = %d.\n", static_cast<int>(ResError()));
        return;
    }
    UseResFile(mOpenedResFile);
}

QV_ResFromBundle::~QV_ResFromBundle() {
    if (mOpenedResFile != -1) CloseResFile(mOpenedResFile);
    UseResFile(mPreviousResFile);
}

ResFileRefNum QV_ResFromBundle::Open(CFURLRef url) {
    FSRef ref;
    if (!CFURLGetFSRef(url, &ref)) return -1;
    ResFileRefNum refNum = FSOpenResFile(&ref, fsRdPerm);
    if (refNum != -1) return refNum;
    HFSUniStr255 dataFork;
    OSErr status = FSGetDataForkName(&dataFork);
    if (status == noErr) {
        status = FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum);
    }
    if (status == noErr) return refNum;
    std::printf("QV_ResFromBundle : FSOpenResourceFile Error = %d.\n", static_cast<int>(status));
    return -1;
}
