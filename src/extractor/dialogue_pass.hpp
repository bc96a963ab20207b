// The dialogue pass: a line that begins with a name followed by a speech verb
// ("Anna said", "Anna whispered.") is an attribution, which counts as one
// mention and one line of dialogue.
#pragma once

#include <string_view>

#include "extractor/language_tables.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// Attributions are added to `tally`, whose keys view into `text`.
void count_dialogue_attributions(std::string_view text, const LanguageTables& tables, SceneTally& tally);

}  // namespace pelmora::extractor
