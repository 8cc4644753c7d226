#include "Platform/CoreFoundation/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Platform/CoreFoundation/TemporaryOwner.h"

namespace qvplat {
namespace {

namespace fs = std::filesystem;

// A temporary is "<target's name>.tmp.<owner>.XXXXXX"; what follows the target's name tells
// one from the user's own files and says who wrote it.
constexpr std::string_view kMarker = ".tmp.";
constexpr std::string_view kUnique = "XXXXXX";
constexpr std::size_t kMaxNameBytes = 255;

// The part of a temporary's name before its owner: the target's name is cut where the
// whole would not fit a folder.
std::string temporaryPrefix(const fs::path& target) {
    std::string name = target.filename().string();
    std::size_t room = kMaxNameBytes - kMarker.size() - currentOwner().size() - 1 - kUnique.size();
    name.resize(std::min(name.size(), room));
    return name.append(kMarker);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t wrote = write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The rename itself is durable only once the folder's entry is on disk. The new contents
// are in place whether or not this succeeds, so its failure is not the write's.
void flushFolder(const fs::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The owner written into `name` if it is that of a temporary beginning with `prefix`.
std::string_view ownerIn(std::string_view name, std::string_view prefix) {
    std::size_t uniqueAt = name.size() - std::min(name.size(), kUnique.size());
    if (!name.starts_with(prefix) || uniqueAt < prefix.size() + 2 || name[uniqueAt - 1] != '.')
        return {};
    return name.substr(prefix.size(), uniqueAt - 1 - prefix.size());
}

// What writers of the same target that died before their rename left beside it.
void removeAbandonedTemporaries(const fs::path& folder, std::string_view prefix) {
    std::vector<std::string> abandoned;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isOwner(ownerIn(name, prefix))) abandoned.push_back(std::move(name));
    }
    for (const std::string& name : abandoned)
        removeIfAbandoned(folder / name, ownerIn(name, prefix));
}

}  // namespace

bool writeFileAtomically(const fs::path& target, std::string_view bytes, mode_t mode) {
    std::string prefix = temporaryPrefix(target);
    std::string temporary =
        (target.parent_path() / (prefix + currentOwner() + ".").append(kUnique)).string();
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // In use until it has taken the target's place, so another writer never removes it.
    bool replaced = holdInUse(fd) && fchmod(fd, mode) == 0 && writeAll(fd, bytes) &&
                    fsync(fd) == 0 && rename(temporary.c_str(), target.c_str()) == 0;
    if (!replaced) unlink(temporary.c_str());
    close(fd);
    if (!replaced) return false;
    flushFolder(target.parent_path());
    removeAbandonedTemporaries(target.parent_path(), prefix);
    return true;
}

}  // namespace qvplat
