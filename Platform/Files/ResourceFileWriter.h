#pragma once
// Builds the bytes of a resource file (ResourceFileFormat.md): for tests, the make-rsrc tool
// and bundle builds. Private to Platform/.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class ResourceFileWriter {
public:
    enum class Added { Yes, Duplicate, NameTooLong, TooLarge };

    // `name` is Mac Japanese, at most 255 bytes; empty for an unnamed resource.
    Added add(ResType type, SInt16 id, std::string_view name, UInt8 attributes,
              std::span<const std::uint8_t> data);
    // The whole file, types and ids in ascending order.
    std::vector<std::uint8_t> bytes() const;

private:
    struct Resource {
        std::string name;
        UInt8 attributes = 0;
        std::vector<std::uint8_t> data;
    };
    using Key = std::pair<ResType, SInt16>;

    std::uint64_t size() const;
    std::map<ResType, std::uint16_t> typeCounts() const;
    void appendHeaderAndTypes(std::vector<std::uint8_t>& out, std::uint32_t fileLength) const;
    void appendEntries(std::vector<std::uint8_t>& out, std::uint32_t name,
                       std::uint32_t data) const;

    std::map<Key, Resource> resources_;
};

}  // namespace qvplat
