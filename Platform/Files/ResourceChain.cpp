#include "Platform/Files/ResourceChain.h"

#include <limits>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/Files/Files.h"
#include "Platform/Files/ResourceFileReader.h"

namespace qvplat {

ResourceChain& ResourceChain::the() {
    // Never destroyed: handles may still be released while the process exits.
    static auto* chain = new ResourceChain(applicationFile());
    return *chain;
}

std::optional<std::filesystem::path> ResourceChain::applicationFile() {
    Bundle* bundle = Bundle::main();
    std::optional<std::filesystem::path> program = bundle ? bundle->executable() : std::nullopt;
    if (!program) return std::nullopt;
    std::filesystem::path file = bundle->resourcesFolder() / program->filename();
    file += ".rsrc";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

ResourceChain::ResourceChain(const std::optional<std::filesystem::path>& application) {
    files_.push_back(std::make_unique<ResourceFile>(0, std::vector<std::uint8_t>{}, ResourceMap{}));
    if (!application) return;
    // A damaged application file leaves only the system file; nobody has asked for it yet.
    if (auto bytes = readFileContents(*application)) open(std::move(*bytes));
    status_ = noErr;
}

int ResourceChain::indexOf(ResFileRefNum refNum) const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (files_[i]->refNum() == refNum) return static_cast<int>(i);
    }
    return -1;
}

bool ResourceChain::use(ResFileRefNum refNum) {
    if (indexOf(refNum) < 0) return setStatus(resFNotFound), false;
    current_ = refNum;
    setStatus(noErr);
    return true;
}

// Numbers are not reused at once, so a stale number names no file rather than a newer one;
// -1 when every number is taken.
ResFileRefNum ResourceChain::unusedRefNum() {
    for (int tried = 0; tried < std::numeric_limits<ResFileRefNum>::max(); ++tried) {
        lastRefNum_ = lastRefNum_ == std::numeric_limits<ResFileRefNum>::max()
                          ? ResFileRefNum{1}
                          : static_cast<ResFileRefNum>(lastRefNum_ + 1);
        if (indexOf(lastRefNum_) < 0) return lastRefNum_;
    }
    return -1;
}

ResFileRefNum ResourceChain::open(std::vector<std::uint8_t> bytes) {
    ResourceMap map;
    if (setStatus(readResourceMap(bytes, &map)) != noErr) return -1;
    ResFileRefNum refNum = unusedRefNum();
    if (refNum < 0) return setStatus(tmfoErr), ResFileRefNum{-1};
    files_.push_back(std::make_unique<ResourceFile>(refNum, std::move(bytes), std::move(map)));
    current_ = refNum;
    return refNum;
}

bool ResourceChain::close(ResFileRefNum refNum) {
    int index = indexOf(refNum);
    if (index < 0) return setStatus(resFNotFound), false;
    setStatus(noErr);
    if (refNum == 0) return true;
    if (current_ == refNum) current_ = files_[static_cast<std::size_t>(index) - 1]->refNum();
    files_.erase(files_.begin() + index);
    return true;
}

Handle ResourceChain::get(ResType type, ResID id, SearchDepth depth) {
    int index = indexOf(current_);
    int lowest = depth == SearchDepth::Chain ? 0 : index;
    for (int i = index; i >= lowest; --i) {
        ResourceFile& file = *files_[static_cast<std::size_t>(i)];
        if (!file.holds(type, id)) continue;
        OSErr status = noErr;
        Handle h = file.load(type, id, &status);
        setStatus(status);
        return h;
    }
    setStatus(resNotFound);
    return nullptr;
}

}  // namespace qvplat
