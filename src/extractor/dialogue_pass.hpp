// The dialogue pass: a line that begins with a name followed by a speech verb
// ("Anna said", "Anna whispered.") is an attribution, which counts as one
// mention and one line of dialogue.
#pragma once

#include <string_view>

#include "extractor/decoded_text.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// `decoded` is decode_text(text); attributions are added to `tally`.
void count_dialogue_attributions(std::string_view text, const DecodedText& decoded, SceneTally& tally);

}  // namespace pelmora::extractor
