#include "Platform/Files/NodeTable.h"

namespace qvplat {

NodeTable& NodeTable::the() {
    static NodeTable table;
    return table;
}

UInt32 NodeTable::enter(const NodeIdentity& identity, std::string path) {
    auto known = byIdentity_.find(identity);
    if (known != byIdentity_.end()) {
        find(known->second)->path = std::move(path);
        return known->second;
    }
    UInt32 id = kFirstID + static_cast<UInt32>(nodes_.size());
    nodes_.push_back(Node{.identity = identity, .path = std::move(path)});
    byIdentity_.emplace(identity, id);
    return id;
}

Node* NodeTable::find(UInt32 id) {
    if (id < kFirstID || id - kFirstID >= nodes_.size()) return nullptr;
    return &nodes_[id - kFirstID];
}

void NodeTable::markGone(UInt32 id) {
    Node* node = find(id);
    if (!node || node->gone) return;
    node->gone = true;
    byIdentity_.erase(node->identity);
}

void NodeTable::moved(const std::string& from, const std::string& to) {
    for (Node& node : nodes_) {
        if (node.gone || node.path.compare(0, from.size(), from) != 0) continue;
        if (node.path.size() == from.size()) {
            node.path = to;
        } else if (node.path[from.size()] == '/') {
            node.path = to + node.path.substr(from.size());
        }
    }
}

void NodeTable::exchangeIdentities(UInt32 first, UInt32 second) {
    Node* a = find(first);
    Node* b = find(second);
    std::swap(a->identity, b->identity);
    byIdentity_[a->identity] = first;
    byIdentity_[b->identity] = second;
}

void NodeTable::replaced(UInt32 target, UInt32 source) {
    Node* replacedNode = find(target);
    Node* sourceNode = find(source);
    byIdentity_.erase(replacedNode->identity);
    replacedNode->identity = sourceNode->identity;
    sourceNode->gone = true;
    byIdentity_[replacedNode->identity] = target;
}

}  // namespace qvplat
