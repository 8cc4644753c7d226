// The last path component and extension of a URL, and copies with them added or removed.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/PercentEncoding.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/URL.h"

using qvplat::URL;
using qvplat::URLParts;

namespace {

// The parts an edit works on: the URL's own, keeping its base, unless it has no path of
// its own ("?query" against a base), when it works on the resolved URL.
struct Editable {
    URLParts parts;
    CFURLRef base;
};

std::optional<Editable> editable(CFURLRef url) {
    const URL* object = qvplat::urlCast(url);
    if (!object) return std::nullopt;
    if (object->parts().path.empty() && object->base()) {
        return Editable{object->absoluteParts(), nullptr};
    }
    return Editable{object->parts(), object->base()};
}

// Where the last segment lies in a path, leaving out the slash of a directory.
struct Segment {
    std::size_t start;
    std::size_t end;
};

Segment lastSegment(std::string_view path) {
    std::size_t end = path.size() > 1 && path.back() == '/' ? path.size() - 1 : path.size();
    std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    std::size_t start = slash == std::string_view::npos || end == 0 ? 0 : slash + 1;
    if (path == "/") start = 0;
    return {start, end};
}

// The position of the dot that starts an extension: one with text on both sides.
std::optional<std::size_t> extensionDot(std::string_view segment) {
    std::size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == segment.size()) return std::nullopt;
    return dot;
}

std::string decodedOrRaw(std::string_view text) {
    std::optional<std::string> decoded = qvplat::percentDecode(text);
    return decoded ? *decoded : std::string(text);
}

std::string lastComponentText(CFURLRef url) {
    std::optional<Editable> target = editable(url);
    if (!target) return {};
    const std::string& path = target->parts.path;
    Segment segment = lastSegment(path);
    return decodedOrRaw(std::string_view(path).substr(segment.start, segment.end - segment.start));
}

CFURLRef withPath(Editable target, std::string path) {
    target.parts.path = std::move(path);
    return URL::create(target.parts, target.base);
}

// A relative reference with no path yet: its first segment may not look like a scheme.
qvplat::PathKind kindOfNextSegment(const Editable& target) {
    bool startsRelative =
        !target.parts.scheme && !target.parts.authority && target.parts.path.empty();
    return startsRelative ? qvplat::PathKind::Relative : qvplat::PathKind::Absolute;
}

}  // namespace

CFStringRef CFURLCopyLastPathComponent(CFURLRef url) {
    if (!qvplat::urlCast(url)) return nullptr;
    return qvplat::String::fromUTF8(lastComponentText(url));
}

CFStringRef CFURLCopyPathExtension(CFURLRef url) {
    std::string component = lastComponentText(url);
    std::optional<std::size_t> dot = extensionDot(component);
    return dot ? qvplat::String::fromUTF8(component.substr(*dot + 1)) : nullptr;
}

Boolean CFURLHasDirectoryPath(CFURLRef url) {
    std::optional<Editable> target = editable(url);
    return target && !target->parts.path.empty() && target->parts.path.back() == '/';
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url,
                                               CFStringRef pathComponent, Boolean isDirectory) {
    std::optional<Editable> target = editable(url);
    if (!target || !qvplat::stringCast(pathComponent)) return nullptr;
    std::string path = target->parts.path;
    if (path.empty() ? target->parts.authority.has_value() : path.back() != '/') path += '/';
    path += qvplat::percentEncodePath(qvplat::String::toUTF8(pathComponent),
                                      kindOfNextSegment(*target));
    if (isDirectory && path.back() != '/') path += '/';
    return withPath(*target, path);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef url) {
    std::optional<Editable> target = editable(url);
    if (!target) return nullptr;
    const std::string& path = target->parts.path;
    if (path == "/") return withPath(*target, path);
    if (path.empty()) return withPath(*target, target->parts.authority ? "/" : "../");
    Segment segment = lastSegment(path);
    std::string_view last =
        std::string_view(path).substr(segment.start, segment.end - segment.start);
    // Going up from ".." or "." needs a step of its own.
    if (last == "..") return withPath(*target, path.substr(0, segment.end) + "/../");
    std::string parent = path.substr(0, segment.start);
    if (last == ".") return withPath(*target, parent + "../");
    return withPath(*target, parent.empty() ? "./" : parent);
}

CFURLRef CFURLCreateCopyAppendingPathExtension(CFAllocatorRef, CFURLRef url,
                                               CFStringRef extension) {
    std::optional<Editable> target = editable(url);
    std::u16string_view text = qvplat::String::view(extension);
    if (!target || text.empty() || text.find(u'/') != std::u16string_view::npos) return nullptr;
    std::string path = target->parts.path;
    Segment segment = lastSegment(path);
    if (segment.end == segment.start || path == "/") return nullptr;
    path.insert(segment.end, "." + qvplat::percentEncodePath(qvplat::String::toUTF8(extension),
                                                             qvplat::PathKind::Absolute));
    return withPath(*target, path);
}

CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef, CFURLRef url) {
    std::optional<Editable> target = editable(url);
    if (!target) return nullptr;
    std::string path = target->parts.path;
    Segment segment = lastSegment(path);
    std::optional<std::size_t> dot =
        extensionDot(std::string_view(path).substr(segment.start, segment.end - segment.start));
    if (dot) path.erase(segment.start + *dot, segment.end - segment.start - *dot);
    return withPath(*target, path);
}
