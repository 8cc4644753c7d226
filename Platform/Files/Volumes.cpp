#include "Platform/Files/Volumes.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace qvplat {

namespace {

struct Volume {
    dev_t device;
    std::string knownPath;
};

constexpr FSVolumeRefNum kFirstVolume = -100;

std::vector<Volume>& volumes() {
    static std::vector<Volume> table = [] {
        struct stat root {};
        stat("/", &root);
        return std::vector<Volume>{{root.st_dev, "/"}};
    }();
    return table;
}

const Volume* findVolume(FSVolumeRefNum volume) {
    int index = kFirstVolume - volume;
    if (index < 0 || static_cast<std::size_t>(index) >= volumes().size()) return nullptr;
    return &volumes()[static_cast<std::size_t>(index)];
}

}  // namespace

FSVolumeRefNum volumeRefNum(dev_t device, const std::string& pathOnIt) {
    std::vector<Volume>& table = volumes();
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].device == device) {
            return static_cast<FSVolumeRefNum>(kFirstVolume - static_cast<int>(index));
        }
    }
    table.push_back({device, pathOnIt});
    return static_cast<FSVolumeRefNum>(kFirstVolume - static_cast<int>(table.size() - 1));
}

std::optional<dev_t> volumeDevice(FSVolumeRefNum volume) {
    const Volume* found = findVolume(volume);
    if (!found) return std::nullopt;
    return found->device;
}

std::string volumeRoot(FSVolumeRefNum volume) {
    const Volume* found = findVolume(volume);
    if (!found) return {};
    std::filesystem::path root = found->knownPath;
    while (root.has_relative_path()) {
        struct stat above {};
        std::filesystem::path parent = root.parent_path();
        if (stat(parent.c_str(), &above) != 0 || above.st_dev != found->device) break;
        root = parent;
    }
    return root.string();
}

}  // namespace qvplat
