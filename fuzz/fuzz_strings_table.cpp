// The .strings reader on arbitrary bytes: a table it accepts is a dictionary.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/StringsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    qvplat::Owned<CFDictionaryRef> table(qvplat::readStringsTable({data, size}, &error));
    if (!table && error.empty()) std::abort();  // a refusal always says why
    if (table && CFGetTypeID(table.get()) != CFDictionaryGetTypeID()) std::abort();
    return 0;
}
