#pragma once
// A scope in which a bundle's resource file is the current resource file: resources are
// looked up there first, and the resource chain is as it was again when the scope ends.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Files/Resources.h"

class QV_ResFromBundle {
public:
    // Opens the resource `name`.rsrc of `bundle` (null: the main bundle) read-only. A
    // bundle without that resource opens nothing and says nothing; one that cannot be
    // opened is reported on the standard output.
    QV_ResFromBundle(CFStringRef name, CFBundleRef bundle);
    ~QV_ResFromBundle();

    QV_ResFromBundle(const QV_ResFromBundle&) = delete;
    QV_ResFromBundle& operator=(const QV_ResFromBundle&) = delete;

private:
    // Opens the file at `url`, as a resource fork first, then as a data-fork file; -1 when
    // neither opens.
    static ResFileRefNum Open(CFURLRef url);

    ResFileRefNum mPreviousResFile;
    ResFileRefNum mOpenedResFile = -1;
};
