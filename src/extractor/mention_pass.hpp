// The mention pass: counts names that follow lower-case text or opening
// punctuation without an article in between. A name after a full stop, at the
// start of the scene or after "the" is not evidence of a character.
#pragma once

#include <string_view>

#include "extractor/decoded_text.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// `decoded` is decode_text(text); counted names are added to `tally`.
void count_mentions(std::string_view text, const DecodedText& decoded, SceneTally& tally);

}  // namespace pelmora::extractor
