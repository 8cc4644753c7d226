#pragma once
// Which open file's resource each resource handle is, so that a handle can be traced back to
// its file and record. Private to Platform/.

#include <cstddef>
#include <optional>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class ResourceFile;

struct ResourceOwner {
    ResourceFile* file = nullptr;
    std::size_t index = 0;  // in the file's map
    bool operator==(const ResourceOwner&) const = default;
};

// The owner a resource handle was made for, while the handle is still that resource: still
// live and still marked as a resource. A handle disposed of with DisposeHandle instead of
// ReleaseResource, or a new block later made at its address, has no owner.
std::optional<ResourceOwner> resourceOwner(Handle h);
// Records a new resource handle; any earlier owner of the same address is forgotten.
void claimResource(Handle h, ResourceOwner owner);
void forgetResource(Handle h);

}  // namespace qvplat
