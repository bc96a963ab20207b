// Function words and sentence openers, one list per language: articles,
// pronouns, conjunctions, demonstratives, interrogatives, prepositions,
// interjections and the adverbs and adjectives that often open a sentence
// ("Well", "Very", "Dear", "Poor"). Capitalised, they look like names: at the
// start of a match they are dropped ("And Emma" is a mention of "Emma"), and
// a name made only of them is no name ("She", "What").
#pragma once

#include <span>

#include "extractor/language_words.hpp"

namespace pelmora::extractor {

// As capitalised at the start of a sentence; every entry has at least three
// letters, since shorter words never form a name.
std::span<const LanguageWords> function_words_by_language();

}  // namespace pelmora::extractor
