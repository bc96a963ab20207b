// Function words and sentence openers of the ten languages: articles,
// pronouns, conjunctions, demonstratives, interrogatives, prepositions,
// interjections and the adverbs and adjectives that often open a sentence
// ("Well", "Very", "Dear", "Poor"). Capitalised, they look like names: at the
// start of a match they are dropped ("And Emma" is a mention of "Emma"), and
// a name made only of them is no name ("She", "What").
#pragma once

#include <span>
#include <string_view>

namespace pelmora::extractor {

// As capitalised at the start of a sentence; every entry has at least three
// letters, since shorter words never form a name.
extern const std::span<const std::string_view> FUNCTION_WORDS;

bool is_function_word(std::string_view word);

}  // namespace pelmora::extractor
