// What stands before a name in a scene's text: the last visible character,
// the word it ends, and the signs further back that the name is a common
// noun, a nationality or the end of a longer name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/code_point_spans.hpp"
#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

struct NameContext {
    std::optional<CodePointSpan> previous;  // none when the name opens the text
    // The word `previous` ends, lower-cased; empty after punctuation, or when
    // the word is longer than any article, determiner or preposition.
    std::string lowered_word;
    std::size_t word_begin = 0;  // where that word begins
};

// What stands before byte `offset`, white space aside.
NameContext context_before(std::string_view text, std::size_t offset, const LanguageTables& tables);

// "House of Commons", "Duke of St. Austrey": after a capitalised word and a
// linking word the name is the end of a longer name, a place or an office's.
bool ends_a_longer_name(std::string_view text, const NameContext& context, const LanguageTables& tables);

// "the regular Roman", "a handsome Italian", "die alte Zeit": a determiner
// with one or two lower-case words between it and the name at byte
// `name_begin`, all joined by single spaces.
bool determiner_further_back(std::string_view text, std::size_t name_begin, const LanguageTables& tables);

// "the town of Lancy", "la ville de Lyon": a lower-case noun of places and a
// linking word stand before the name.
bool follows_a_place_noun(std::string_view text, const NameContext& context, const LanguageTables& tables);

// A closing quotation mark or a dialogue dash stands right before byte
// `offset`, white space and a comma after it aside: the word at `offset`
// follows a quotation ("…," said Sunday; „…“, sagte Sonntag).
bool follows_a_quotation(std::string_view text, std::size_t offset);

// Where the run of code points that `in_run` accepts and that ends at byte
// `end` begins (`end` itself when none does).
std::size_t run_start(std::string_view text, std::size_t end, bool (*in_run)(int32_t));

}  // namespace pelmora::extractor
