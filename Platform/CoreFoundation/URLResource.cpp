// Reading a whole resource named by a file URL.
#include <cerrno>
#include <climits>

#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/FileContents.h"

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url,
                                                 CFDataRef* resourceData,
                                                 CFDictionaryRef* properties, CFArrayRef,
                                                 SInt32* errorCode) {
    if (resourceData) *resourceData = nullptr;
    if (properties) *properties = nullptr;
    UInt8 path[PATH_MAX];
    SInt32 status = kCFURLImproperArgumentsError;
    if (url && CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) {
        int error = 0;
        auto bytes = qvplat::readFileContents(reinterpret_cast<const char*>(path), &error);
        if (bytes && resourceData) {
            *resourceData =
                CFDataCreate(nullptr, bytes->data(), static_cast<CFIndex>(bytes->size()));
        }
        status = bytes                               ? 0
                 : error == EACCES || error == EPERM ? kCFURLResourceAccessViolationError
                                                     : kCFURLResourceNotFoundError;
    }
    if (errorCode) *errorCode = status;
    return status == 0;
}
