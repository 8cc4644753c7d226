#include "Platform/Graphics/CGDataProvider.h"

#include <fstream>
#include <iterator>
#include <string>

using qvplat::providerCast;

namespace {

// Bytes of the file a file URL names; false when there is no such readable file.
bool readFile(CFURLRef url, std::vector<UInt8>& bytes) {
    char path[4096];
    if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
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
    std::vector<UInt8> bytes;
    if (!url || !readFile(url, bytes)) return nullptr;
    return CGDataProvider::createOwning(std::move(bytes));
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
