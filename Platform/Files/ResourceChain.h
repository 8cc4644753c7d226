#pragma once
// The chain of open resource files, the current one and the Resource Manager's last status.
// Private to Platform/.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Files/ResourceFile.h"

namespace qvplat {

enum class SearchDepth { Chain, CurrentFileOnly };

class ResourceChain {
public:
    // The process's chain, with the application's file open above the system file when the
    // main bundle has one.
    static ResourceChain& the();
    // Contents/Resources/<executable name>.rsrc of the main bundle, when it exists.
    static std::optional<std::filesystem::path> applicationFile();

    // A chain holding the system file and, when given and readable, `application` above it.
    explicit ResourceChain(const std::optional<std::filesystem::path>& application);

    OSErr status() const { return status_; }
    OSErr setStatus(OSErr status) { return status_ = status; }

    ResFileRefNum current() const { return current_; }
    bool use(ResFileRefNum refNum);
    // Opens a file from its bytes on top of the chain and makes it current; -1 when the
    // bytes are no resource file (status() says why).
    ResFileRefNum open(std::vector<std::uint8_t> bytes);
    bool close(ResFileRefNum refNum);
    // From the current file down to the oldest, or only the current one.
    Handle get(ResType type, ResID id, SearchDepth depth);

private:
    // Index in files_, or -1.
    int indexOf(ResFileRefNum refNum) const;
    ResFileRefNum unusedRefNum();

    // Oldest first; the system file (reference number 0) is always at the bottom.
    std::vector<std::unique_ptr<ResourceFile>> files_;
    ResFileRefNum current_ = 0;
    ResFileRefNum lastRefNum_ = 0;
    OSErr status_ = noErr;
};

}  // namespace qvplat
