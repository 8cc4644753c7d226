#include "Platform/CoreFoundation/ObjectCallBacks.h"

#include <cstdio>

#include "Platform/CoreFoundation/String.h"

namespace qvplat {

std::u16string describeValue(CopyDescriptionCallBack copyDescription, const void* value) {
    if (copyDescription) {
        Owned<CFStringRef> text(copyDescription(value));
        if (text) return std::u16string(String::view(text.get()));
    }
    char address[32];
    std::snprintf(address, sizeof address, "<%p>", value);
    return std::u16string(address, address + std::char_traits<char>::length(address));
}

std::u16string indentNested(std::u16string text) {
    for (std::size_t at = text.find(u'\n'); at != std::u16string::npos;
         at = text.find(u'\n', at + 2)) {
        text.insert(at + 1, 1, u'\t');
    }
    return text;
}

}  // namespace qvplat
