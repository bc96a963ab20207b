// The mention pass: counts names that follow lower-case text or opening
// punctuation without an article in between. A name after a full stop, at the
// start of the scene or after "the" is not evidence of a character. It also
// notes what stands around every occurrence (a determiner, a preposition of
// place, a noun for a person before it; for a weekday or a month, the words
// of a date) and around every mention (a speech verb, a call, the first
// personal pronoun after it), and which names one sentence shows as two
// people.
#pragma once

#include <string_view>

#include "extractor/language_tables.hpp"
#include "extractor/name_pairs.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// Counted names are added to `tally`, whose keys view into `text`; with
// `pairs`, the pairs of names its sentences show as two people too.
void count_mentions(std::string_view text, const LanguageTables& tables, SceneTally& tally,
                    ScenePairs* pairs = nullptr);

}  // namespace pelmora::extractor
