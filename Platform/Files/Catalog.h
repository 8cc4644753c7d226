#pragma once
// Setting catalog information, shared by the calls that create objects. Private to Platform/.

#include "Platform/Files/FileReference.h"

namespace qvplat {

// errFSBadInfoBitmap for bits that cannot be set; only the Finder information is kept.
OSErr applyCatalogInfo(const ResolvedNode& node, FSCatalogInfoBitmap which,
                       const FSCatalogInfo& info);

}  // namespace qvplat
