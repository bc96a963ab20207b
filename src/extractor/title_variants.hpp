// Title variants of one name are one name: "Dr. Bull", "Dr Bull" and
// "Doctor Bull"; the variant with most mentions (the first in byte order
// among equals) stands for all of them, the others become its aliases.
#pragma once

#include <cstddef>
#include <vector>

#include "extractor/language_tables.hpp"
#include "extractor/name_resolution.hpp"

namespace pelmora::extractor {

// One name for each group of variants, in the byte order of their compared
// forms.
std::vector<ResolvedName> fold_title_variants(std::vector<Candidate> candidates, const LanguageTables& tables);

// `more` added to `scenes`, each scene once, in input order.
void merge_scenes(std::vector<std::size_t>& scenes, std::vector<std::size_t> more);

}  // namespace pelmora::extractor
