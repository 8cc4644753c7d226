#include "Platform/HIToolbox/ScrapStore.h"

namespace qvplat {

ScrapStore& ScrapStore::the() {
    static auto* store = new ScrapStore;
    return *store;
}

void ScrapStore::clear() {
    flavors_.clear();
    ++generation_;
}

OSStatus ScrapStore::put(ScrapFlavorType type, ScrapFlavorFlags flags, std::string bytes) {
    return flavors_.put(type, flags, std::move(bytes)) ? OSStatus{noErr}
                                                       : OSStatus{duplicateScrapFlavorErr};
}

}  // namespace qvplat
