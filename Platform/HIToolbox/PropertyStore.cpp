#include "Platform/HIToolbox/PropertyStore.h"

#include <cstring>

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

OSStatus PropertyStore::set(OSType creator, OSType tag, ByteCount size, const void* data) {
    if (size > 0 && !data) return paramErr;
    // Creator 0 is reserved to the platform.
    if (creator == 0) return controlPropertyInvalid;
    const auto* bytes = static_cast<const unsigned char*>(data);
    properties_[{creator, tag}] = std::vector<unsigned char>(bytes, bytes + size);
    return noErr;
}

OSStatus PropertyStore::get(OSType creator, OSType tag, ByteCount bufferSize,
                            ByteCount* outActualSize, void* buffer) const {
    if (!buffer) return paramErr;
    auto found = properties_.find({creator, tag});
    if (found == properties_.end()) return controlPropertyNotFoundErr;
    const std::vector<unsigned char>& bytes = found->second;
    if (bufferSize < bytes.size()) return errDataSizeMismatch;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    if (outActualSize) *outActualSize = bytes.size();
    return noErr;
}

OSStatus PropertyStore::size(OSType creator, OSType tag, ByteCount* outSize) const {
    if (!outSize) return paramErr;
    auto found = properties_.find({creator, tag});
    if (found == properties_.end()) return controlPropertyNotFoundErr;
    *outSize = found->second.size();
    return noErr;
}

OSStatus PropertyStore::remove(OSType creator, OSType tag) {
    if (properties_.erase({creator, tag}) == 0) return controlPropertyNotFoundErr;
    return noErr;
}

}  // namespace qvplat
