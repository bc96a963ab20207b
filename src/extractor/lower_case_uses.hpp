// How often the scenes write given words in lower case ("father" for a
// "Father" that might be a name): whole words only, compared byte for byte
// with the lower-cased forms asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extractor/scene_input.hpp"

namespace pelmora::extractor {

// For each of `lowered_words`, its uses in `scenes`; one pass over the texts
// whatever the number of words.
std::vector<uint32_t> count_lower_case_uses(const std::vector<SceneInput>& scenes,
                                            const std::vector<std::string>& lowered_words);

}  // namespace pelmora::extractor
