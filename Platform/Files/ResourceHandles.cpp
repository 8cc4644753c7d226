#include "Platform/Files/ResourceHandles.h"

#include <unordered_map>

#include "Platform/Memory/MacMemory.h"

namespace qvplat {

namespace {

std::unordered_map<Handle, ResourceOwner>& owners() {
    static std::unordered_map<Handle, ResourceOwner> table;
    return table;
}

bool isLiveResource(Handle h) {
    SignedByte state = HGetState(h);
    return MemError() == noErr && (state & kHandleIsResourceMask);
}

}  // namespace

std::optional<ResourceOwner> resourceOwner(Handle h) {
    auto found = owners().find(h);
    if (found == owners().end()) return std::nullopt;
    if (!isLiveResource(h)) {
        owners().erase(found);
        return std::nullopt;
    }
    return found->second;
}

void claimResource(Handle h, ResourceOwner owner) { owners()[h] = owner; }

void forgetResource(Handle h) { owners().erase(h); }

}  // namespace qvplat
