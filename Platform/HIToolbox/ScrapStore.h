#pragma once
// The process's one scrap: its flavours, and which clearing made it, so that a reference to
// an earlier scrap is told apart. Private to Platform/.

#include <cstdint>
#include <string>

#include "Platform/HIToolbox/FlavorList.h"
#include "Platform/HIToolbox/Scrap.h"

namespace qvplat {

class ScrapStore {
public:
    static ScrapStore& the();

    ScrapRef current() const { return reinterpret_cast<ScrapRef>(generation_); }
    bool isCurrent(ScrapRef scrap) const { return scrap == current(); }
    void clear();

    // duplicateScrapFlavorErr when a flavour of the type was put already.
    OSStatus put(ScrapFlavorType type, ScrapFlavorFlags flags, std::string bytes);
    // The flavour, made from its text partner when the scrap holds that instead; null when
    // there is neither.
    const ScrapFlavor* find(ScrapFlavorType type) { return flavors_.find(type); }

private:
    ScrapStore() = default;

    FlavorList flavors_;
    // Never 0, so a reference is never null; each clearing counts on.
    std::uintptr_t generation_ = 1;
};

}  // namespace qvplat
