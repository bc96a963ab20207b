/*
 * Finds many patterns in one pass over a text, by the Aho-Corasick method. The constructor builds
 * a trie of the pattern bytes, then links nodes to the longest proper suffix that is also a trie
 * path, and to the nearest shorter match among those suffixes. for_each_match follows these links
 * on a mismatch, so it never steps back in the text.
 */
#include "common/multi_pattern_search.hpp"

#include <algorithm>

namespace pelmora {
namespace {

// The low eight bits hold the byte, so no two edges share a key: node 3 with byte 97 gives 3 * 256
// + 97 = 865.
uint64_t edge_key(uint32_t node, unsigned char byte) { return (static_cast<uint64_t>(node) << 8) | byte; }

}  // namespace

MultiPatternSearch::MultiPatternSearch(const std::vector<std::string_view>& patterns)
    : nodes_(1), root_children_(256, 0) {
    size_t pattern_bytes = 0;
    for (std::string_view pattern : patterns) pattern_bytes += pattern.size();
    nodes_.reserve(pattern_bytes + 1);
    edges_.reserve(pattern_bytes);
    size_t deepest = 0;
    for (size_t index = 0; index < patterns.size(); ++index) {
        uint32_t node = 0;
        for (char raw : patterns[index]) {
            // Plain char may be signed; the cast keeps the index into root_children_ within 0 to
            // 255.
            const auto byte = static_cast<unsigned char>(raw);
            uint32_t next = child(node, byte);
            if (next == kNone) {
                next = static_cast<uint32_t>(nodes_.size());
                nodes_.push_back(Node{0, kNone, kNone, node, nodes_[node].depth + 1, byte});
                if (node == 0) {
                    root_children_[byte] = next;
                } else {
                    edges_.emplace(edge_key(node, byte), next);
                }
            }
            node = next;
        }
        // When a pattern is repeated, the first index is kept and later ones are not reported.
        if (nodes_[node].pattern == kNone) nodes_[node].pattern = static_cast<uint32_t>(index);
        deepest = std::max<size_t>(deepest, nodes_[node].depth);
    }

    // Failure links, shallowest nodes first: a node's link is found through
    // its parent's, which is shallower.
    std::vector<uint32_t> by_depth(nodes_.size() - 1);
    std::vector<size_t> first_of_depth(deepest + 2, 0);
    // A counting sort by depth. For "he" and "she", depths 1, 2 and 3 hold 2, 2 and 1 nodes, so
    // after the running sum they start at slots 0, 2 and 4.
    for (uint32_t node = 1; node < nodes_.size(); ++node) ++first_of_depth[nodes_[node].depth + 1];
    for (size_t depth = 1; depth < first_of_depth.size(); ++depth) first_of_depth[depth] += first_of_depth[depth - 1];
    for (uint32_t node = 1; node < nodes_.size(); ++node) by_depth[first_of_depth[nodes_[node].depth]++] = node;
    for (uint32_t node : by_depth) {
        Node& current = nodes_[node];
        if (current.parent == 0) continue;  // one byte long: its only suffix is empty
        uint32_t fallback = nodes_[current.parent].fail;
        while (fallback != 0 && child(fallback, current.byte) == kNone) fallback = nodes_[fallback].fail;
        const uint32_t target = child(fallback, current.byte);
        // For "he" and "she", the node for "she" links to the one for "he".
        current.fail = target != kNone ? target : 0;
        const Node& fail = nodes_[current.fail];
        current.next_match = fail.pattern != kNone ? current.fail : fail.next_match;
    }
}

uint32_t MultiPatternSearch::child(uint32_t node, unsigned char byte) const {
    // Zero marks an absent child here, since the root is nobody's child; callers see kNone either
    // way.
    if (node == 0) return root_children_[byte] != 0 ? root_children_[byte] : kNone;
    const auto found = edges_.find(edge_key(node, byte));
    return found == edges_.end() ? kNone : found->second;
}

void MultiPatternSearch::for_each_match(std::string_view text,
                                        const std::function<bool(size_t, size_t)>& on_match) const {
    uint32_t node = 0;
    for (size_t offset = 0; offset < text.size(); ++offset) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        uint32_t next = child(node, byte);
        while (next == kNone && node != 0) {
            node = nodes_[node].fail;
            next = child(node, byte);
        }
        node = next == kNone ? 0 : next;
        // Matches ending at the same byte come longest first: "she" before "he", both with end
        // offset 3 in the text "she".
        for (uint32_t match = nodes_[node].pattern != kNone ? node : nodes_[node].next_match; match != kNone;
             match = nodes_[match].next_match) {
            // A false answer from the callback ends the whole search.
            if (!on_match(nodes_[match].pattern, offset + 1)) return;
        }
    }
}

}  // namespace pelmora
