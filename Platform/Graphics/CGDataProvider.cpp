#include "Platform/Graphics/CGDataProvider.h"

#include <climits>

#include "Platform/CoreFoundation/FileContents.h"

using qvplat::providerCast;

namespace {

// Bytes of the file a file URL names; nothing when there is no such readable regular file.
std::optional<std::vector<UInt8>> readFile(CFURLRef url) {
    UInt8 path[PATH_MAX];
    if (!CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) return std::nullopt;
    return qvplat::readFileContents(reinterpret_cast<const char*>(path));
}

}  // namespace

CFTypeID CGDataProvider::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("CGDataProvider");
    return id;
}

CGDataProvider::~CGDataProvider() {
    if (release_) release_(info_, bytes_.data(), bytes_.size());
}

CGDataProvider* CGDataProvider::createInPlace(void* info, const void* data, size_t size,
                                              CGDataProviderReleaseDataCallback release) {
    auto* provider = new CGDataProvider();
    provider->bytes_ = std::span(static_cast<const UInt8*>(data), size);
    provider->info_ = info;
    provider->release_ = release;
    return provider;
}

CGDataProvider* CGDataProvider::createRetaining(CFDataRef data) {
    auto* provider = new CGDataProvider();
    provider->data_ = qvplat::Owned<CFDataRef>::retained(data);
    provider->bytes_ =
        std::span(CFDataGetBytePtr(data), static_cast<size_t>(CFDataGetLength(data)));
    return provider;
}

CGDataProvider* CGDataProvider::createOwning(std::vector<UInt8> bytes) {
    auto* provider = new CGDataProvider();
    provider->ownBytes_ = std::move(bytes);
    provider->bytes_ = provider->ownBytes_;
    return provider;
}

namespace qvplat {

CGDataProvider* providerCast(CGDataProviderRef ref) {
    return ref && ref->typeID() == CGDataProvider::typeID() ? ref : nullptr;
}

}  // namespace qvplat

CFTypeID CGDataProviderGetTypeID() { return CGDataProvider::typeID(); }

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData) {
    if (!data && size > 0) return nullptr;
    return CGDataProvider::createInPlace(info, data, size, releaseData);
}

CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data) {
    if (!data || CFGetTypeID(data) != CFDataGetTypeID()) return nullptr;
    return CGDataProvider::createRetaining(data);
}

CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url) {
    std::optional<std::vector<UInt8>> bytes = url ? readFile(url) : std::nullopt;
    return bytes ? CGDataProvider::createOwning(std::move(*bytes)) : nullptr;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
    if (providerCast(provider)) provider->retain();
    return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
    if (providerCast(provider)) provider->release();
}

CFDataRef CGDataProviderCopyData(CGDataProviderRef provider) {
    const CGDataProvider* record = providerCast(provider);
    if (!record) return nullptr;
    std::span<const UInt8> bytes = record->bytes();
    return CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
}
