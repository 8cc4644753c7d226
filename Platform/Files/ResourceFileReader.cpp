#include "Platform/Files/ResourceFileReader.h"

#include <set>
#include <utility>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Files/ResourceFileLayout.h"
#include "Platform/Files/Resources.h"

namespace qvplat {

namespace {

using namespace resource_file;

// A table or range of `length` bytes at `offset` lies after the header and inside the file;
// sums are 64-bit, so no offset near 4 GB wraps round to look valid.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t fileLength) {
    return offset >= kHeaderSize && offset + length <= fileLength;
}

bool readName(std::span<const std::uint8_t> file, std::uint32_t offset, std::string* name) {
    if (offset == kNoName) return true;
    if (!fits(offset, 1, file.size())) return false;
    std::uint8_t length = file[offset];
    if (!fits(std::uint64_t{offset} + 1, length, file.size())) return false;
    name->assign(reinterpret_cast<const char*>(file.data()) + offset + 1, length);
    return true;
}

bool readEntry(std::span<const std::uint8_t> file, std::size_t at, ResType type,
               ResourceRecord* record) {
    record->type = type;
    record->id = static_cast<SInt16>(readBigEndian16(file, at));
    record->attributes = file[at + 2];
    record->dataOffset = readBigEndian32(file, at + 8);
    record->dataLength = readBigEndian32(file, at + 12);
    return readName(file, readBigEndian32(file, at + 4), &record->name) &&
           fits(record->dataOffset, record->dataLength, file.size());
}

// Appends the resources of the type entry at `at`; false for a damaged entry.
bool readType(std::span<const std::uint8_t> file, std::size_t at,
              std::vector<ResourceRecord>* records) {
    ResType type = readBigEndian32(file, at);
    std::uint16_t count = readBigEndian16(file, at + 4);
    std::uint32_t entries = readBigEndian32(file, at + 8);
    if (!fits(entries, std::uint64_t{count} * kResourceEntrySize, file.size())) return false;
    std::set<SInt16> ids;
    for (std::uint32_t i = 0; i < count; ++i) {
        ResourceRecord record;
        if (!readEntry(file, entries + i * kResourceEntrySize, type, &record)) return false;
        if (!ids.insert(record.id).second) return false;
        records->push_back(std::move(record));
    }
    return true;
}

OSErr checkHeader(std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderSize) return eofErr;
    if (readBigEndian32(file, 0) != kMagic || readBigEndian16(file, 4) != kVersion) {
        return mapReadErr;
    }
    std::uint32_t fileLength = readBigEndian32(file, 8);
    if (file.size() < fileLength) return eofErr;
    return file.size() == fileLength ? OSErr{noErr} : OSErr{mapReadErr};
}

}  // namespace

OSErr readResourceMap(std::span<const std::uint8_t> file, ResourceMap* map) {
    if (OSErr status = checkHeader(file); status != noErr) return status;
    std::uint16_t typeCount = readBigEndian16(file, 6);
    std::uint32_t types = readBigEndian32(file, 12);
    if (!fits(types, std::uint64_t{typeCount} * kTypeEntrySize, file.size())) return mapReadErr;
    std::vector<ResourceRecord> records;
    std::set<ResType> seen;
    for (std::uint32_t i = 0; i < typeCount; ++i) {
        std::size_t at = types + i * kTypeEntrySize;
        if (!seen.insert(readBigEndian32(file, at)).second) return mapReadErr;
        if (!readType(file, at, &records)) return mapReadErr;
    }
    *map = ResourceMap(std::move(records));
    return noErr;
}

}  // namespace qvplat
