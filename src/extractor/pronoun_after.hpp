// The sex the text gives a name by the first personal pronoun after it
// within its sentence: "Bill Sikes turned, and he…" is a man's name, "May
// glanced at her mother" a woman's. Another capitalised name on the way, a
// sentence end or a quotation mark ends the search: the pronoun may be
// someone else's by then.
#pragma once

#include <cstddef>
#include <string_view>

#include "extractor/language_tables.hpp"
#include "extractor/language_words.hpp"

namespace pelmora::extractor {

// `name_end` is the byte right after the name in `text`.
PersonSex pronoun_after(std::string_view text, std::size_t name_end, const LanguageTables& tables);

}  // namespace pelmora::extractor
