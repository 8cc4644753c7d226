#pragma once
// What a resource file holds: its resources' types, ids, names, attributes and the ranges of
// their bytes. Private to Platform/.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

struct ResourceRecord {
    ResType type = 0;
    SInt16 id = 0;
    UInt8 attributes = 0;
    // Mac Japanese bytes, at most 255; empty for an unnamed resource.
    std::string name;
    // The resource's bytes within the file; checked against the file's size when read.
    std::uint32_t dataOffset = 0;
    std::uint32_t dataLength = 0;
};

class ResourceMap {
public:
    ResourceMap() = default;
    explicit ResourceMap(std::vector<ResourceRecord> records) : records_(std::move(records)) {}

    const std::vector<ResourceRecord>& records() const { return records_; }
    // The index of the resource, or -1.
    int find(ResType type, SInt16 id) const;

private:
    std::vector<ResourceRecord> records_;
};

}  // namespace qvplat
