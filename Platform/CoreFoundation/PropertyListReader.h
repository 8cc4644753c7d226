#pragma once
// Reading XML property lists into platform objects. Private to Platform/.

#include <span>
#include <string>

#include "Platform/CoreFoundation/CFPropertyList.h"

namespace qvplat {

enum class PropertyListMutability { Immutable, MutableContainers, MutableContainersAndLeaves };

PropertyListMutability propertyListMutability(CFOptionFlags options);

// Containers nested deeper than this are refused, so a hostile file cannot exhaust the stack
// of the reader, the writer or a deep copy.
inline constexpr int kMaxPropertyListDepth = 512;

// The property list of an XML document (owned), or null with *error (when given) saying
// what is wrong and on which line.
CFPropertyListRef readPropertyList(std::span<const unsigned char> xml,
                                   PropertyListMutability mutability, std::string* error);

}  // namespace qvplat
