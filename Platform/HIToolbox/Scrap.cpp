// The Scrap Manager's calls over the process's one scrap.

#include "Platform/HIToolbox/Scrap.h"

#include <algorithm>
#include <cstring>

#include "Platform/HIToolbox/ScrapStore.h"

namespace qvplat {
namespace {

// The flavour asked of a current scrap, or the status that says why there is none.
OSStatus findFlavor(ScrapRef scrap, ScrapFlavorType type, const ScrapFlavor** flavor) {
    ScrapStore& store = ScrapStore::the();
    if (!store.isCurrent(scrap)) return badScrapRefErr;
    *flavor = store.find(type);
    return *flavor ? OSStatus{noErr} : OSStatus{scrapFlavorNotFoundErr};
}

}  // namespace
}  // namespace qvplat

using qvplat::ScrapFlavor;
using qvplat::ScrapStore;

OSStatus GetCurrentScrap(ScrapRef* scrap) {
    if (!scrap) return paramErr;
    *scrap = ScrapStore::the().current();
    return noErr;
}

OSStatus ClearCurrentScrap() {
    ScrapStore::the().clear();
    return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flavorFlags,
                        Size flavorSize, const void* flavorData) {
    ScrapStore& store = ScrapStore::the();
    if (!store.isCurrent(scrap)) return badScrapRefErr;
    if (flavorType == 0) return illegalScrapFlavorTypeErr;
    if ((flavorFlags & ~kScrapFlavorMaskSenderOnly) != 0) return illegalScrapFlavorFlagsErr;
    if (flavorSize == kScrapFlavorSizeUnknown) return noScrapPromiseKeeperErr;
    if (flavorSize < 0) return illegalScrapFlavorSizeErr;
    if (!flavorData && flavorSize > 0) return nilScrapFlavorDataErr;
    const char* bytes = static_cast<const char*>(flavorData);
    return store.put(flavorType, flavorFlags,
                     std::string(bytes, bytes ? static_cast<std::size_t>(flavorSize) : 0));
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType,
                             ScrapFlavorFlags* flavorFlags) {
    if (!flavorFlags) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    OSStatus status = qvplat::findFlavor(scrap, flavorType, &flavor);
    if (status == noErr) *flavorFlags = flavor->flags;
    return status;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* flavorSize) {
    if (!flavorSize) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    OSStatus status = qvplat::findFlavor(scrap, flavorType, &flavor);
    if (status == noErr) *flavorSize = static_cast<Size>(flavor->bytes.size());
    return status;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount,
                            void* destination) {
    if (!byteCount || *byteCount < 0 || (!destination && *byteCount > 0)) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    OSStatus status = qvplat::findFlavor(scrap, flavorType, &flavor);
    if (status != noErr) return status;
    const auto copied = std::min(static_cast<std::size_t>(*byteCount), flavor->bytes.size());
    if (copied > 0) std::memcpy(destination, flavor->bytes.data(), copied);
    *byteCount = static_cast<Size>(copied);
    return noErr;
}
