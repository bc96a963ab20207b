// The mention pass: counts names that follow lower-case text or opening
// punctuation without an article in between. A name after a full stop, at the
// start of the scene or after "the" is not evidence of a character. It also
// notes, for every occurrence, whether a determiner or a preposition of
// place stands before it.
#pragma once

#include <string_view>

#include "extractor/language_tables.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// Counted names are added to `tally`, whose keys view into `text`.
void count_mentions(std::string_view text, const LanguageTables& tables, SceneTally& tally);

}  // namespace pelmora::extractor
