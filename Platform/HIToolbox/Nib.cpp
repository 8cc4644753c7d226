#include "Platform/HIToolbox/Nib.h"

#include <climits>
#include <optional>
#include <vector>

#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/NibReader.h"

namespace qvplat {

CFTypeID Nib::typeID() {
    static const CFTypeID id = registerDynamicType("IBNib");
    return id;
}

Nib* Nib::cast(IBNibRef ref) { return ref && asObject(ref)->typeID() == typeID() ? ref : nullptr; }

Nib::Nib(NibDocument document) : Object(typeID()), document_(std::move(document)) {}

OSStatus Nib::read(std::span<const unsigned char> xml, Nib** outNib, std::string* error) {
    std::optional<NibDocument> document = readNib(xml, error);
    if (!document) return coreFoundationUnknownErr;
    *outNib = new Nib(std::move(*document));
    return noErr;
}

OSStatus Nib::open(const std::filesystem::path& path, Nib** outNib) {
    std::error_code failed;
    // A nib saved as a folder keeps its objects in one file inside.
    const std::filesystem::path file =
        std::filesystem::is_directory(path, failed) ? path / "objects.xml" : path;
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file);
    if (!bytes) return kIBCarbonRuntimeCantFindNibFile;
    return read(*bytes, outNib, nullptr);
}

OSStatus Nib::findNamed(CFStringRef name, const NibObject** outObject) const {
    if (!name) return paramErr;
    auto found = document_.objects.find(String::toUTF8(name));
    if (found == document_.objects.end()) return kIBCarbonRuntimeCantFindObject;
    *outObject = &found->second;
    return noErr;
}

}  // namespace qvplat

using qvplat::Nib;

OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName,
                                        IBNibRef* outNibRef) {
    if (!bundle || !nibName || !outNibRef) return paramErr;
    qvplat::Owned<CFURLRef> url(CFBundleCopyResourceURL(bundle, nibName, CFSTR("nib"), nullptr));
    UInt8 path[PATH_MAX];
    if (!url || !CFURLGetFileSystemRepresentation(url.get(), true, path, sizeof path)) {
        return kIBCarbonRuntimeCantFindNibFile;
    }
    return Nib::open(reinterpret_cast<const char*>(path), outNibRef);
}

OSStatus CreateNibReference(CFStringRef nibName, IBNibRef* outNibRef) {
    return CreateNibReferenceWithCFBundle(CFBundleGetMainBundle(), nibName, outNibRef);
}

void DisposeNibReference(IBNibRef nibRef) {
    if (Nib* nib = Nib::cast(nibRef)) nib->release();
}
