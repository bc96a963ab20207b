// The per-scene counts of the extractor: for each name text, its mentions and
// the dialogue attributions among them. Keys view into the scene's text, so a
// tally must not outlive the text it was counted from.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace pelmora::extractor {

struct NameCounts {
    uint32_t mentions = 0;
    uint32_t dialogue = 0;
};

using SceneTally = std::unordered_map<std::string_view, NameCounts>;

}  // namespace pelmora::extractor
