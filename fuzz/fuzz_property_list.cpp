// The XML property-list reader on arbitrary bytes, with each mutability. What it reads must
// write, and writing what was read back must give the same text again.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/PropertyListWriter.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace {

using qvplat::Owned;
using qvplat::PropertyListMutability;

std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (PropertyListMutability mutability :
         {PropertyListMutability::Immutable, PropertyListMutability::MutableContainers,
          PropertyListMutability::MutableContainersAndLeaves}) {
        std::string error;
        Owned<CFPropertyListRef> list(qvplat::readPropertyList({data, size}, mutability, &error));
        if (!list) {
            if (error.empty()) std::abort();  // a refusal always says why
            continue;
        }
        std::optional<std::string> xml = qvplat::writePropertyList(list.get(), &error);
        if (!xml) std::abort();
        Owned<CFPropertyListRef> again(qvplat::readPropertyList(bytesOf(*xml), mutability, &error));
        if (!again) std::abort();
        std::optional<std::string> xmlAgain = qvplat::writePropertyList(again.get(), &error);
        if (!xmlAgain || *xmlAgain != *xml) std::abort();
    }
    return 0;
}
