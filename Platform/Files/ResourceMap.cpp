#include "Platform/Files/ResourceMap.h"

#include <algorithm>

namespace qvplat {

int ResourceMap::find(ResType type, SInt16 id) const {
    auto found = std::find_if(records_.begin(), records_.end(), [&](const ResourceRecord& r) {
        return r.type == type && r.id == id;
    });
    return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

}  // namespace qvplat
