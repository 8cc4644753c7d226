#include "Platform/Media/IconRegistry.h"

#include <cerrno>

#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/Files/FileReference.h"
#include "Platform/Media/IconFamilyReader.h"

namespace qvplat {

IconRegistry& IconRegistry::shared() {
    static IconRegistry registry;
    return registry;
}

Icon* IconRegistry::find(OSType creator, OSType type) const {
    auto found = entries_.find({creator, type});
    return found == entries_.end() ? nullptr : found->second.icon;
}

Icon* IconRegistry::registerAgain(OSType creator, OSType type) {
    auto found = entries_.find({creator, type});
    if (found == entries_.end()) return nullptr;
    ++found->second.registrations;
    found->second.icon->retain();
    return found->second.icon;
}

void IconRegistry::registerNew(OSType creator, OSType type, Icon* icon) {
    entries_[{creator, type}] = Entry{.icon = icon, .registrations = 1};
}

bool IconRegistry::remove(OSType creator, OSType type) {
    auto found = entries_.find({creator, type});
    if (found == entries_.end()) return false;
    Icon* icon = found->second.icon;
    if (--found->second.registrations == 0) entries_.erase(found);
    icon->release();
    return true;
}

namespace {

OSErr readIconFile(const FSRef* file, Icon** outIcon) {
    ResolvedNode node;
    if (OSErr failed = resolveReference(file, node)) return failed;
    int error = 0;
    const auto bytes = readFileContents(node.path, &error);
    if (!bytes) {
        if (error == ENOENT) return fnfErr;
        return ioErr;
    }
    std::vector<IconImage> images;
    if (OSErr failed = readIconFamily(*bytes, images)) return failed;
    *outIcon = Icon::create(std::move(images));
    return noErr;
}

}  // namespace

}  // namespace qvplat

OSErr RegisterIconRefFromFSRef(OSType creator, OSType iconType, const FSRef* iconFile,
                               IconRef* outIcon) {
    if (!iconFile || !outIcon) return paramErr;
    qvplat::IconRegistry& registry = qvplat::IconRegistry::shared();
    if (qvplat::Icon* registered = registry.registerAgain(creator, iconType)) {
        *outIcon = registered;
        return noErr;
    }
    qvplat::Icon* icon = nullptr;
    if (OSErr error = qvplat::readIconFile(iconFile, &icon)) return error;
    registry.registerNew(creator, iconType, icon);
    *outIcon = icon;
    return noErr;
}

OSErr UnregisterIconRef(OSType creator, OSType iconType) {
    if (!qvplat::IconRegistry::shared().remove(creator, iconType)) return noSuchIconErr;
    return noErr;
}

OSErr GetIconRef(SInt16, OSType creator, OSType iconType, IconRef* theIconRef) {
    if (!theIconRef) return paramErr;
    *theIconRef = qvplat::IconRegistry::shared().find(creator, iconType);
    if (!*theIconRef) return noSuchIconErr;
    (*theIconRef)->retain();
    return noErr;
}
