#pragma once
// The icons registered under a creator and type, each with the number of registrations that
// hold it; each registration holds one reference. Private to Platform/.

#include <map>
#include <utility>

#include "Platform/Media/Icon.h"

namespace qvplat {

class IconRegistry {
public:
    static IconRegistry& shared();

    // The registered icon, or null.
    Icon* find(OSType creator, OSType type) const;
    // One more registration of a registered pair, answering its icon; null (and nothing
    // registered) for a pair that has none.
    Icon* registerAgain(OSType creator, OSType type);
    // The first registration of a pair, which takes over the caller's reference to `icon`.
    void registerNew(OSType creator, OSType type, Icon* icon);
    // One registration fewer, false when there is none.
    bool remove(OSType creator, OSType type);

private:
    struct Entry {
        Icon* icon = nullptr;
        int registrations = 0;
    };
    std::map<std::pair<OSType, OSType>, Entry> entries_;
};

}  // namespace qvplat
