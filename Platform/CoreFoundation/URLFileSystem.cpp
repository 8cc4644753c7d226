// File URLs from POSIX paths and back.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/PercentEncoding.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/URL.h"

using qvplat::Owned;
using qvplat::URL;
using qvplat::urlCast;

namespace {

URL* fileURL(std::string path, bool isDirectory);

// The base of relative paths: the working directory as a directory URL.
Owned<CFURLRef> currentDirectoryURL() {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    if (error) return Owned<CFURLRef>();
    return Owned<CFURLRef>(fileURL(directory.string(), true));
}

// The slash at the end says whether the path names a directory; the root keeps its own.
std::string withDirectorySlash(std::string path, bool isDirectory) {
    if (isDirectory) {
        if (path.back() != '/') path += '/';
    } else {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
    }
    return path;
}

URL* fileURL(std::string path, bool isDirectory) {
    // A path ends at its first NUL, as the C string it becomes.
    path.resize(std::string_view(path.c_str()).size());
    if (path.empty()) return nullptr;
    path = withDirectorySlash(std::move(path), isDirectory);
    if (path[0] == '/') {
        return URL::create("file://" + qvplat::percentEncodePath(path, qvplat::PathKind::Absolute),
                           nullptr);
    }
    Owned<CFURLRef> base = currentDirectoryURL();
    if (!base) return nullptr;
    return URL::create(qvplat::percentEncodePath(path, qvplat::PathKind::Relative), base.get());
}

// The bytes a URL's path stands for, without the trailing slash of a directory;
// nothing when an escape stands for NUL, which no file name can hold.
std::optional<std::string> decodedPath(std::string_view path) {
    std::optional<std::string> bytes = qvplat::percentDecode(path);
    if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
    while (bytes->size() > 1 && bytes->back() == '/') bytes->pop_back();
    return bytes;
}

}  // namespace

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory) {
    if (pathStyle != kCFURLPOSIXPathStyle || !qvplat::stringCast(filePath)) return nullptr;
    if (qvplat::String::view(filePath).find(u'\0') != std::u16string_view::npos) return nullptr;
    return fileURL(qvplat::String::toUTF8(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory) {
    if (!buffer || bufLen <= 0) return nullptr;
    return fileURL(std::string(reinterpret_cast<const char*>(buffer), bufLen), isDirectory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle) {
    const URL* object = urlCast(url);
    if (!object || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
    std::optional<std::string> path = decodedPath(object->parts().path);
    return path ? qvplat::String::fromUTF8(*path) : nullptr;
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen) {
    const URL* object = urlCast(url);
    if (!object || !buffer || !object->isFileURL()) return false;
    std::optional<std::string> path =
        decodedPath(resolveAgainstBase ? object->absoluteParts().path : object->parts().path);
    if (!path || static_cast<CFIndex>(path->size()) >= maxBufLen) return false;
    std::copy(path->begin(), path->end(), buffer);
    buffer[path->size()] = 0;
    return true;
}
