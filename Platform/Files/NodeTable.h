#pragma once
// The process's table of the files and folders it has named: every FSRef and directory id
// is an entry's id. Private to Platform/.

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// What makes an object itself, whatever its name.
struct NodeIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const NodeIdentity&, const NodeIdentity&) = default;
    auto operator<=>(const NodeIdentity&) const = default;
};
inline NodeIdentity identityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

struct Node {
    NodeIdentity identity;
    // Absolute, with no link, "." or ".." before its last component.
    std::string path;
    // Deleted, or renamed away by an exchange that could not exchange.
    bool gone = false;
};

// Ids start above the few the platform reserves (fsRtParID and the like). An entry lives as
// long as the process, so an id stays valid in every copy of a reference; the table grows
// only with the number of distinct objects named.
class NodeTable {
public:
    static constexpr UInt32 kFirstID = 16;

    static NodeTable& the();

    // The id of the object, made on first sight; `path` becomes its path.
    UInt32 enter(const NodeIdentity& identity, std::string path);
    // The entry of `id`, or null for an id that was never given.
    Node* find(UInt32 id);
    void markGone(UInt32 id);
    // After a rename from `from` to `to`: the entries at or below `from` follow.
    void moved(const std::string& from, const std::string& to);
    // After an exchange of contents: each entry keeps its path and takes the other's object.
    void exchangeIdentities(UInt32 first, UInt32 second);
    // After `source` was renamed over `target`: the target's entry takes the source's object.
    void replaced(UInt32 target, UInt32 source);

private:
    std::vector<Node> nodes_;
    std::map<NodeIdentity, UInt32> byIdentity_;
};

}  // namespace qvplat
