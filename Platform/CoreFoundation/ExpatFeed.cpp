#include "Platform/CoreFoundation/ExpatFeed.h"

#include <algorithm>
#include <climits>

namespace qvplat {

XML_Status parseWholeDocument(XML_Parser parser, std::span<const unsigned char> xml) {
    constexpr std::size_t kChunk = INT_MAX / 2;
    std::size_t offset = 0;
    XML_Status status = XML_STATUS_OK;
    do {
        std::size_t length = std::min(kChunk, xml.size() - offset);
        bool last = offset + length == xml.size();
        status = XML_Parse(parser, reinterpret_cast<const char*>(xml.data() + offset),
                           static_cast<int>(length), last);
        offset += length;
    } while (status == XML_STATUS_OK && offset < xml.size());
    return status;
}

}  // namespace qvplat
