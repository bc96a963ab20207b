// What the text shows about the sex of the people its names stand for: the
// titles each entry's names take ("Mr.", "Miss", "Madame"), or else the
// pronouns after them ("May Welland … she"); and, for each word of a name,
// the sexes of the titles it follows ("Welland" takes "Mr." and "Miss").
// Resolution uses it so that one entry never holds a man's and a woman's
// title.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extractor/language_tables.hpp"
#include "extractor/name_resolution.hpp"

namespace pelmora::extractor {

// Bits of a set of sexes; 0 when none is known.
inline constexpr unsigned kMaleSex = 1;
inline constexpr unsigned kFemaleSex = 2;
inline constexpr unsigned kBothSexes = kMaleSex | kFemaleSex;

struct NameSexes {
    std::vector<unsigned> of_entries;  // per entry, in order
    // Per word that follows a man's or an unmarried woman's title, the sexes
    // of those titles. A married woman's title is left out: she takes her
    // husband's name ("Mrs. Bounderby" beside "Mr. Bounderby").
    std::unordered_map<std::string, unsigned> of_words;
};

// `counts` holds, for each entry, the counts whose pronouns tell its sex
// where its titles do not (its own, with those of the names it is to take).
NameSexes name_sexes(const std::vector<ResolvedName>& entries, const std::vector<NameCounts>& counts,
                     const LanguageTables& tables);

// The sex the pronouns after a name show, when enough of them tell one.
unsigned sex_of_pronouns(const NameCounts& counts);

// Whether a person whose title gives `titled_sex` may be one of the full name
// whose sexes are `full_name_sex`, with the sexes of the titles its word
// takes: the same sex; or, where nothing shows the full name's, a word that
// takes titles of that sex alone ("Mr. Sikes" and "Bill Sikes", but not "Mr.
// Welland" and "Augusta Welland" where "Miss Welland" is named too).
bool may_be_of_sex(unsigned titled_sex, unsigned full_name_sex, unsigned word_sexes);

}  // namespace pelmora::extractor
