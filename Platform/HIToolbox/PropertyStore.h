#pragma once
// Bytes kept by (creator, tag) for whoever set them: the properties of views and windows.
// The answers are the statuses both families of calls give; the caller checks its object.
// Private to Platform/.

#include <map>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class PropertyStore {
public:
    OSStatus set(OSType creator, OSType tag, ByteCount size, const void* data);
    OSStatus get(OSType creator, OSType tag, ByteCount bufferSize, ByteCount* outActualSize,
                 void* buffer) const;
    OSStatus size(OSType creator, OSType tag, ByteCount* outSize) const;
    OSStatus remove(OSType creator, OSType tag);

private:
    std::map<std::pair<OSType, OSType>, std::vector<unsigned char>> properties_;
};

}  // namespace qvplat
