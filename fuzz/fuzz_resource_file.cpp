// The resource file reader on arbitrary bytes: an accepted map names only bytes inside the
// file, its resources load with those bytes, and writing it again gives a file it accepts
// with the same resources.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "Platform/Files/ResourceFile.h"
#include "Platform/Files/ResourceFileReader.h"
#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Memory/MacMemory.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::span<const std::uint8_t> bytesOf(std::span<const std::uint8_t> file,
                                      const qvplat::ResourceRecord& r) {
    return file.subspan(r.dataOffset, r.dataLength);
}

void checkLoads(std::span<const std::uint8_t> file, const qvplat::ResourceMap& map) {
    qvplat::ResourceFile open(1, {file.begin(), file.end()}, map);
    for (const qvplat::ResourceRecord& r : map.records()) {
        OSErr status = noErr;
        Handle h = open.load(r.type, r.id, &status);
        check(h && status == noErr && GetHandleSize(h) == r.dataLength);
        check(r.dataLength == 0 || std::memcmp(*h, &file[r.dataOffset], r.dataLength) == 0);
    }
}

void checkRewrite(std::span<const std::uint8_t> file, const qvplat::ResourceMap& map) {
    qvplat::ResourceFileWriter writer;
    for (const qvplat::ResourceRecord& r : map.records()) {
        check(writer.add(r.type, r.id, r.name, r.attributes, bytesOf(file, r)) ==
              qvplat::ResourceFileWriter::Added::Yes);
    }
    std::vector<std::uint8_t> again = writer.bytes();
    qvplat::ResourceMap reread;
    check(qvplat::readResourceMap(again, &reread) == noErr);
    check(reread.records().size() == map.records().size());
    for (const qvplat::ResourceRecord& r : map.records()) {
        int index = reread.find(r.type, r.id);
        check(index >= 0);
        const qvplat::ResourceRecord& copy = reread.records()[static_cast<std::size_t>(index)];
        check(copy.name == r.name && copy.attributes == r.attributes);
        auto original = bytesOf(file, r);
        auto rewritten = bytesOf(again, copy);
        check(std::equal(original.begin(), original.end(), rewritten.begin(), rewritten.end()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> file(data, size);
    qvplat::ResourceMap map;
    OSErr status = qvplat::readResourceMap(file, &map);
    check(status == noErr || status == eofErr || status == mapReadErr);
    if (status != noErr) return 0;
    for (const qvplat::ResourceRecord& r : map.records()) {
        check(std::uint64_t{r.dataOffset} + r.dataLength <= size && r.name.size() <= 255);
    }
    checkLoads(file, map);
    checkRewrite(file, map);
    return 0;
}
