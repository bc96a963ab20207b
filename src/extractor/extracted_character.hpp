// One character found by the extractor, with the evidence behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::extractor {

struct ExtractedCharacter {
    std::string canonical_name;        // exactly as written in the scene text
    std::vector<std::string> aliases;  // names folded into this one, in folding order
    std::vector<std::string> scene_ids;  // never empty; see resolve_names for the order
    std::string first_scene_id;        // scene_ids.front()
    std::string last_scene_id;         // scene_ids.back()
    uint32_t mentions = 0;             // every counted occurrence, aliases included
    uint32_t dialogue = 0;             // the dialogue attributions among them

    bool operator==(const ExtractedCharacter&) const = default;
};

}  // namespace pelmora::extractor
