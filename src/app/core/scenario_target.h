#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vb {
class Bindings;
class Node;
class World;
}  // namespace vb

namespace vb::app {

// Finds the one node a script's TARGET names:
//   name            a node with that name anywhere
//   a/b/c           a node named c under b under a: the names match the end of the node's path
//   a/#2            child 2 of a node named a (#N stands for child N at any step)
//   CLASS.FIELD/p   the node held in a bound field of the single live CLASS, then the
//                   path p below it, step by step
// Destroyed nodes are never found; inactive ones are. On failure `error` says why and lists
// what there is.
struct TargetLookup {
    Node* node = nullptr;
    std::string error;
};
TargetLookup resolve_target(World& world, const Bindings& bindings, std::string_view target);

// "a, b, c and 4 more": at most `limit` entries.
std::string list_some(const std::vector<std::string>& items, std::size_t limit = 10);

}  // namespace vb::app
