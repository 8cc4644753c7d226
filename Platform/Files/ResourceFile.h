#pragma once
// One open resource file: its bytes, its map and the handles of the resources read from it.
// Private to Platform/.

#include <cstdint>
#include <vector>

#include "Platform/Files/ResourceMap.h"
#include "Platform/Files/Resources.h"

namespace qvplat {

class ResourceFile {
public:
    ResourceFile(ResFileRefNum refNum, std::vector<std::uint8_t> bytes, ResourceMap map);
    // Disposes of every handle the file still owns.
    ~ResourceFile();
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    ResFileRefNum refNum() const { return refNum_; }
    bool holds(ResType type, ResID id) const { return map_.find(type, id) >= 0; }
    // The resource's handle, made on first read and kept until released; null with
    // resNotFound or memFullErr in *status.
    Handle load(ResType type, ResID id, OSErr* status);
    const ResourceRecord& record(std::size_t index) const { return map_.records()[index]; }

private:
    bool owns(Handle h, std::size_t index);
    Handle makeHandle(std::size_t index);

    ResFileRefNum refNum_;
    std::vector<std::uint8_t> bytes_;
    ResourceMap map_;
    // Parallel to the map's records: the last handle made for each, which is the resource's
    // handle only while it still owns it (it may have been released or detached since).
    std::vector<Handle> handles_;
};

}  // namespace qvplat
