// Folds the names of one person into one entry: title variants ("Dr. Bull",
// "Doctor Bull"), a titled surname into the one full name it shortens ("Mr.
// Holmes" into "Mr. Sherlock Holmes", "Miss Smith" into "Harriet Smith"),
// and shorter names into the longer ones that hold them ("Smith" and "John"
// into "John Smith", "Rob", when it speaks, into "Robert Smith"). The folded
// names become the character's aliases.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "extractor/language_tables.hpp"
#include "extractor/name_pairs.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// A name that passed the threshold, with its totals over the manuscript.
// Scenes are positions in the extractor's input (for repeated ids, the first
// scene with that id), in the order in which the name was first counted there.
struct Candidate {
    std::string name;
    NameCounts counts;
    std::vector<std::size_t> scenes;
    std::vector<uint32_t> scene_mentions;  // the mentions in each of `scenes`
};

// The working form of a character during resolution; `counts` adds up those
// of every name folded in.
struct ResolvedName {
    std::string canonical;
    std::vector<std::string> aliases;
    std::vector<std::size_t> scenes;
    NameCounts counts;
};

// Folds title variants together (the most mentioned variant names the
// entry), then takes the candidates with most words first, then by their
// UTF-8 bytes, each joining the entry it most likely names: of the entries
// it qualifies for, the one with most mentions so far (the earliest created
// among equals), and for a short form only where that one is named far more
// than any other and `pairs` does not show its bearer to be another person.
// Returns the entries, each with its scenes in input order.
std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates, const LanguageTables& tables,
                                        const NamePairs& pairs);

}  // namespace pelmora::extractor
