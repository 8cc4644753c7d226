#pragma once
// Finder information (type, creator, flags) in an extended attribute of the object. Private to
// Platform/.

#include <sys/types.h>

#include <string>

#include "Platform/Files/Files.h"

namespace qvplat {

inline constexpr const char* kFinderInfoAttribute = "user.qv.FinderInfo";

// The two 16-byte records of FSCatalogInfo, in the processor's byte order.
struct FinderInfoRecords {
    UInt8 basic[16] = {};
    UInt8 extended[16] = {};
};

enum class NodeKind { File, Folder };

// Zeros where the object has none or its file system keeps no extended attributes.
OSErr readFinderInfo(const std::string& path, NodeKind kind, FinderInfoRecords& out);
// Succeeds without storing anything where the file system keeps no extended attributes.
OSErr writeFinderInfo(const std::string& path, NodeKind kind, const FinderInfoRecords& info);

// The system's calls for extended attributes of a path, its links not followed; tests
// replace them to stand for a file system that has none.
struct AttributeCalls {
    ssize_t (*get)(const char* path, const char* name, void* value, size_t size);
    int (*set)(const char* path, const char* name, const void* value, size_t size, int flags);
};
AttributeCalls& attributeCalls();

}  // namespace qvplat
