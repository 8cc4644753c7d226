// The attribute holds the 32 bytes big-endian, field by field, as the platform lays them out,
// so the files carry the same bytes whatever processor wrote them.
#include "Platform/Files/FinderInfo.h"

#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <span>

#include "Platform/Files/FileStatus.h"

namespace qvplat {

namespace {

// The widths of the fields of the 32 bytes, in order, for each kind of object.
constexpr std::array<int, 13> kFileFields = {4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4};
constexpr std::array<int, 14> kFolderFields = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2, 4};
static_assert(sizeof(FileInfo) + sizeof(ExtendedFileInfo) == 32);
static_assert(sizeof(FolderInfo) + sizeof(ExtendedFolderInfo) == 32);

using Bytes = std::array<UInt8, 32>;

// Reverses each field when the processor is little-endian; the same step both ways.
void swapFields(Bytes& bytes, NodeKind kind) {
    if constexpr (std::endian::native == std::endian::big) return;
    std::span<const int> widths = kind == NodeKind::File ? std::span<const int>(kFileFields)
                                                         : std::span<const int>(kFolderFields);
    std::size_t offset = 0;
    for (int width : widths) {
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset) + width);
        offset += static_cast<std::size_t>(width);
    }
}

// A file system without user attributes, or an object that cannot carry them (a link).
bool keepsNoAttributes(int error) { return error == ENOTSUP || error == EPERM; }

}  // namespace

AttributeCalls& attributeCalls() {
    static AttributeCalls calls{.get = lgetxattr, .set = lsetxattr};
    return calls;
}

OSErr readFinderInfo(const std::string& path, NodeKind kind, FinderInfoRecords& out) {
    std::array<UInt8, 256> stored{};
    ssize_t length =
        attributeCalls().get(path.c_str(), kFinderInfoAttribute, stored.data(), stored.size());
    if (length < 0) {
        // ERANGE: longer than any record written here, so not one of ours.
        if (errno != ENODATA && errno != ERANGE && !keepsNoAttributes(errno)) {
            return lastFileStatus();
        }
        length = 0;
    }
    Bytes bytes{};
    std::memcpy(bytes.data(), stored.data(),
                std::min(bytes.size(), static_cast<std::size_t>(length)));
    swapFields(bytes, kind);
    std::memcpy(out.basic, bytes.data(), 16);
    std::memcpy(out.extended, bytes.data() + 16, 16);
    return noErr;
}

OSErr writeFinderInfo(const std::string& path, NodeKind kind, const FinderInfoRecords& info) {
    Bytes bytes{};
    std::memcpy(bytes.data(), info.basic, 16);
    std::memcpy(bytes.data() + 16, info.extended, 16);
    swapFields(bytes, kind);
    if (attributeCalls().set(path.c_str(), kFinderInfoAttribute, bytes.data(), bytes.size(), 0) ==
        0) {
        return noErr;
    }
    return keepsNoAttributes(errno) ? OSErr{noErr} : lastFileStatus();
}

}  // namespace qvplat
