// Catalog information: what the file system says of an object, with its Finder information
// from the extended attribute.
#include <cstring>

#include "Platform/Files/Catalog.h"
#include "Platform/Files/FileNames.h"
#include "Platform/Files/FileReference.h"
#include "Platform/Files/FinderInfo.h"
#include "Platform/Files/ForkTable.h"
#include "Platform/Files/Volumes.h"

namespace qvplat {

namespace {

NodeKind kindOf(const ResolvedNode& node) {
    return node.isFolder() ? NodeKind::Folder : NodeKind::File;
}

UInt16 nodeFlags(const ResolvedNode& node) {
    UInt16 flags = node.isFolder() ? kFSNodeIsDirectoryMask : 0;
    if (ForkTable::the().isOpen(node.id)) flags |= kFSNodeDataOpenMask | kFSNodeForkOpenMask;
    return flags;
}

OSErr fillCatalogInfo(const ResolvedNode& node, FSCatalogInfoBitmap which, FSCatalogInfo& info) {
    if (which & kFSCatInfoNodeFlags) info.nodeFlags = nodeFlags(node);
    if (which & kFSCatInfoVolume) info.volume = volumeRefNum(node.status.st_dev, node.path);
    if (which & kFSCatInfoParentDirID) info.parentDirID = parentID(node);
    if (which & kFSCatInfoNodeID) info.nodeID = node.id;
    if (which & (kFSCatInfoFinderInfo | kFSCatInfoFinderXInfo)) {
        FinderInfoRecords records;
        OSErr status = readFinderInfo(node.path, kindOf(node), records);
        if (status != noErr) return status;
        if (which & kFSCatInfoFinderInfo) std::memcpy(info.finderInfo, records.basic, 16);
        if (which & kFSCatInfoFinderXInfo) std::memcpy(info.extFinderInfo, records.extended, 16);
    }
    if (which & kFSCatInfoDataSizes) {
        bool file = S_ISREG(node.status.st_mode);
        info.dataLogicalSize = file ? static_cast<UInt64>(node.status.st_size) : 0;
        info.dataPhysicalSize = file ? static_cast<UInt64>(node.status.st_blocks) * 512 : 0;
    }
    return noErr;
}

// The object's name as a specification in its folder; the root is its own folder's
// nameless specification.
OSErr specificationOf(const ResolvedNode& node, FSSpec& spec) {
    spec = FSSpec{};
    spec.vRefNum = volumeRefNum(node.status.st_dev, node.path);
    spec.parID = static_cast<SInt32>(parentID(node));
    if (node.path == "/") return noErr;
    return macJapaneseName(leafName(node.path), spec.name);
}

}  // namespace

OSErr applyCatalogInfo(const ResolvedNode& node, FSCatalogInfoBitmap which,
                       const FSCatalogInfo& info) {
    if (which & ~kFSCatInfoSettableInfo) return errFSBadInfoBitmap;
    if (!(which & (kFSCatInfoFinderInfo | kFSCatInfoFinderXInfo))) return noErr;
    FinderInfoRecords records;
    OSErr status = readFinderInfo(node.path, kindOf(node), records);
    if (status != noErr) return status;
    if (which & kFSCatInfoFinderInfo) std::memcpy(records.basic, info.finderInfo, 16);
    if (which & kFSCatInfoFinderXInfo) std::memcpy(records.extended, info.extFinderInfo, 16);
    return writeFinderInfo(node.path, kindOf(node), records);
}

}  // namespace qvplat

using namespace qvplat;

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpecPtr fsSpec, FSRef* parentRef) {
    if (whichInfo & ~kFSCatInfoGettableInfo) return errFSBadInfoBitmap;
    if (whichInfo != kFSCatInfoNone && !catalogInfo) return paramErr;
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;

    // Everything is gathered first, so a failure leaves every output as it was.
    FSCatalogInfo info = catalogInfo ? *catalogInfo : FSCatalogInfo{};
    status = fillCatalogInfo(node, whichInfo, info);
    HFSUniStr255 name{};
    if (status == noErr && outName && node.path != "/")
        status = unicodeName(leafName(node.path), name);
    FSSpec spec{};
    if (status == noErr && fsSpec) status = specificationOf(node, spec);
    FSRef parent{};
    ResolvedNode folder;
    if (status == noErr && parentRef && node.path != "/") {
        status = parentOf(node, folder);
        if (status == noErr) makeReference(folder.id, &parent);
    }
    if (status != noErr) return status;

    if (catalogInfo) *catalogInfo = info;
    if (outName) *outName = name;
    if (fsSpec) *fsSpec = spec;
    if (parentRef) *parentRef = parent;
    return noErr;
}

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo,
                       const FSCatalogInfo* catalogInfo) {
    if (!catalogInfo) return paramErr;
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;
    return applyCatalogInfo(node, whichInfo, *catalogInfo);
}
