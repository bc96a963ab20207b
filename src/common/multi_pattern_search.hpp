// Every occurrence of many byte patterns in one pass over a text (the
// Aho–Corasick automaton), so that searching a text for thousands of names
// costs about as much as reading it once, not once per name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelmora {

class MultiPatternSearch {
public:
    // The patterns must be distinct and not empty; they are referred to by
    // their index in this list.
    explicit MultiPatternSearch(const std::vector<std::string_view>& patterns);

    // Calls `on_match(pattern_index, end)` for every occurrence, `end` being
    // the offset just past it, in order of `end` (for one end, longer
    // patterns first), until it returns false.
    void for_each_match(std::string_view text, const std::function<bool(size_t, size_t)>& on_match) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Node {
        uint32_t fail = 0;            // the longest proper suffix that is a prefix of some pattern
        uint32_t next_match = kNone;  // the nearest node along `fail` that ends a pattern
        uint32_t pattern = kNone;     // the pattern ending here
        uint32_t parent = 0;
        uint32_t depth = 0;
        unsigned char byte = 0;       // on the edge from the parent
    };

    uint32_t child(uint32_t node, unsigned char byte) const;

    std::vector<Node> nodes_;                     // [0] is the root
    std::vector<uint32_t> root_children_;         // by byte; 0 when the root has no such child
    std::unordered_map<uint64_t, uint32_t> edges_;  // (node << 8 | byte) → child, below the root
};

}  // namespace pelmora
