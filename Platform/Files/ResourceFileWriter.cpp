#include "Platform/Files/ResourceFileWriter.h"

#include <limits>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Files/ResourceFileLayout.h"

namespace qvplat {

namespace {

using namespace resource_file;

constexpr std::uint64_t kMaxFileLength = std::numeric_limits<std::uint32_t>::max();
// Both the number of types and the number of resources of one type are 16-bit.
constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();

std::uint64_t nameSize(const std::string& name) { return name.empty() ? 0 : 1 + name.size(); }

}  // namespace

ResourceFileWriter::Added ResourceFileWriter::add(ResType type, SInt16 id, std::string_view name,
                                                  UInt8 attributes,
                                                  std::span<const std::uint8_t> data) {
    if (name.size() > kMaxNameLength) return Added::NameTooLong;
    if (resources_.contains({type, id})) return Added::Duplicate;
    std::map<ResType, std::uint16_t> counts = typeCounts();
    if (counts[type] == kMaxCount || counts.size() > kMaxCount) return Added::TooLarge;
    if (size() + kTypeEntrySize + kResourceEntrySize + 1 + name.size() + data.size() >
        kMaxFileLength) {
        return Added::TooLarge;
    }
    resources_[{type, id}] = {std::string(name), attributes, {data.begin(), data.end()}};
    return Added::Yes;
}

// An upper bound for add() (it counts a type entry per resource); exact room is in bytes().
std::uint64_t ResourceFileWriter::size() const {
    std::uint64_t total = kHeaderSize;
    for (const auto& [key, resource] : resources_) {
        total +=
            kTypeEntrySize + kResourceEntrySize + nameSize(resource.name) + resource.data.size();
    }
    return total;
}

std::map<ResType, std::uint16_t> ResourceFileWriter::typeCounts() const {
    std::map<ResType, std::uint16_t> counts;
    for (const auto& [key, resource] : resources_) ++counts[key.first];
    return counts;
}

void ResourceFileWriter::appendHeaderAndTypes(std::vector<std::uint8_t>& out,
                                              std::uint32_t fileLength) const {
    std::map<ResType, std::uint16_t> counts = typeCounts();
    appendBigEndian32(out, kMagic);
    appendBigEndian16(out, kVersion);
    appendBigEndian16(out, static_cast<std::uint16_t>(counts.size()));
    appendBigEndian32(out, fileLength);
    appendBigEndian32(out, kHeaderSize);
    auto entries = static_cast<std::uint32_t>(kHeaderSize + counts.size() * kTypeEntrySize);
    for (const auto& [type, count] : counts) {
        appendBigEndian32(out, type);
        appendBigEndian16(out, count);
        appendBigEndian16(out, 0);
        appendBigEndian32(out, entries);
        entries += count * kResourceEntrySize;
    }
}

// Entries, then names, then data: `name` and `data` are where the first name and the first
// data go.
void ResourceFileWriter::appendEntries(std::vector<std::uint8_t>& out, std::uint32_t name,
                                       std::uint32_t data) const {
    for (const auto& [key, resource] : resources_) {
        appendBigEndian16(out, static_cast<std::uint16_t>(key.second));
        out.push_back(resource.attributes);
        out.push_back(0);
        appendBigEndian32(out, resource.name.empty() ? kNoName : name);
        appendBigEndian32(out, data);
        appendBigEndian32(out, static_cast<std::uint32_t>(resource.data.size()));
        name += static_cast<std::uint32_t>(nameSize(resource.name));
        data += static_cast<std::uint32_t>(resource.data.size());
    }
}

std::vector<std::uint8_t> ResourceFileWriter::bytes() const {
    std::uint64_t names =
        kHeaderSize + typeCounts().size() * kTypeEntrySize + resources_.size() * kResourceEntrySize;
    std::uint64_t data = names;
    std::uint64_t fileLength = names;
    for (const auto& [key, resource] : resources_) {
        data += nameSize(resource.name);
        fileLength += nameSize(resource.name) + resource.data.size();
    }

    std::vector<std::uint8_t> out;
    out.reserve(fileLength);
    appendHeaderAndTypes(out, static_cast<std::uint32_t>(fileLength));
    appendEntries(out, static_cast<std::uint32_t>(names), static_cast<std::uint32_t>(data));
    for (const auto& [key, resource] : resources_) {
        if (resource.name.empty()) continue;
        out.push_back(static_cast<std::uint8_t>(resource.name.size()));
        out.insert(out.end(), resource.name.begin(), resource.name.end());
    }
    for (const auto& [key, resource] : resources_) {
        out.insert(out.end(), resource.data.begin(), resource.data.end());
    }
    return out;
}

}  // namespace qvplat
