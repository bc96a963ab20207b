// Finds the characters of a manuscript written in Chinese, Japanese or
// Korean, where no capital letter marks a name: the whole manuscript first
// shows which runs of characters name people (what stands before a speech
// verb or an honorific), then each scene is counted for them as a
// capitalised name is (its mentions and its lines of dialogue), names
// counted fewer than twice are dropped, and shorter names fold into the
// longer names that hold them ("黛玉" into "林黛玉").
#pragma once

#include <string_view>
#include <vector>

#include "extractor/extracted_character.hpp"
#include "extractor/scene_input.hpp"

namespace pelmora::extractor {

// For "zh", "ja" and "ko"; any other language gives nothing. Sorted by
// mentions, most first, in a fixed order for equal mentions.
std::vector<ExtractedCharacter> find_ideographic_characters(const std::vector<SceneInput>& scenes,
                                                            std::string_view language_code);

}  // namespace pelmora::extractor
