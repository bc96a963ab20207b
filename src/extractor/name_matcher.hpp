// Recognises a capitalised name of one to three words at the start of a run of
// characters: "Anna", "Mary Jane", "Mary Jane Watson". Each word is an
// upper-case letter followed by at least two lower-case letters ("McBryde",
// "MacDonald", "O'Brien" and "D'Arcy" are one word each), and words are
// separated by exactly one space or tab. A title before a name is one of its
// words, even when it is shorter or ends in a full stop: "Mr. Knightley",
// "Dr Watson", "M. Bovary"; a title further on starts a name of its own
// ("Fetch" and "Mr. Bounderby"). Surname particles foreign to the
// manuscript's language join the words around them without counting among
// them ("Professor de Worms", "Henry van der Luyden").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

struct NameMatch {
    std::string name;          // the matched characters, unchanged, in UTF-8
    std::size_t length = 0;    // how many characters the name covers
};

// Looks for a name at the start of `text`. Nothing when no name starts there.
std::optional<NameMatch> try_match_name(std::string_view text, const LanguageTables& tables);

// The same test at byte `offset` of `text`, without building the name text:
// the number of bytes the name covers, or 0 when there is none.
std::size_t match_name_length(std::string_view text, std::size_t offset, const LanguageTables& tables);

// The capitalised word at byte `offset`: its upper-case letter and the
// lower-case letters after it, with a "Mc"/"Mac" or "O'" that opens a longer
// name taken whole. The byte where the word ends and how many letters it
// holds (0 when no upper-case letter stands at `offset`).
struct CapitalisedRun {
    std::size_t end = 0;
    std::size_t letters = 0;
};
CapitalisedRun capitalised_run(std::string_view text, std::size_t offset);

// Where the particles that directly precede a name at byte `name_offset`
// begin ("van der " before "Luyden"): `name_offset` itself when none does.
// A particle counts only when a space, punctuation or the start of the text
// stands before it.
std::size_t particles_before(std::string_view text, std::size_t name_offset, const LanguageTables& tables);

}  // namespace pelmora::extractor
