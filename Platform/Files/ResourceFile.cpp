#include "Platform/Files/ResourceFile.h"

#include <cstring>

#include "Platform/Files/ResourceHandles.h"
#include "Platform/Memory/MacMemory.h"

namespace qvplat {

ResourceFile::ResourceFile(ResFileRefNum refNum, std::vector<std::uint8_t> bytes, ResourceMap map)
    : refNum_(refNum),
      bytes_(std::move(bytes)),
      map_(std::move(map)),
      handles_(map_.records().size(), nullptr) {}

ResourceFile::~ResourceFile() {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (!owns(handles_[i], i)) continue;
        forgetResource(handles_[i]);
        DisposeHandle(handles_[i]);
    }
}

bool ResourceFile::owns(Handle h, std::size_t index) {
    return h && resourceOwner(h) == ResourceOwner{this, index};
}

Handle ResourceFile::load(ResType type, ResID id, OSErr* status) {
    int found = map_.find(type, id);
    if (found < 0) {
        *status = resNotFound;
        return nullptr;
    }
    auto index = static_cast<std::size_t>(found);
    if (!owns(handles_[index], index)) handles_[index] = makeHandle(index);
    *status = handles_[index] ? noErr : memFullErr;
    return handles_[index];
}

Handle ResourceFile::makeHandle(std::size_t index) {
    const ResourceRecord& resource = map_.records()[index];
    Handle h = NewHandle(static_cast<Size>(resource.dataLength));
    if (!h) return nullptr;
    if (resource.dataLength > 0) {
        std::memcpy(*h, &bytes_[resource.dataOffset], resource.dataLength);
    }
    SignedByte state = kHandleIsResourceMask;
    if (resource.attributes & resLocked) state |= kHandleLockedMask;
    if (resource.attributes & resPurgeable) state |= kHandlePurgeableMask;
    HSetState(h, state);
    claimResource(h, {this, index});
    return h;
}

}  // namespace qvplat
