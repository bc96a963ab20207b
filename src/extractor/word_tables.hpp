// The three constant word tables the character extractor consults: stop names,
// the articles and prepositions that disqualify a following name, and speech
// verbs. They cover English, Spanish, French, German, Italian, Portuguese,
// Russian, Chinese, Japanese and Korean.
#pragma once

#include <span>
#include <string_view>

namespace pelmora::extractor {

extern const std::span<const std::string_view> STOP_NAMES;
extern const std::span<const std::string_view> NAME_ARTICLES;
extern const std::span<const std::string_view> DIALOGUE_VERBS;

// `lowered_word` (a word already lower-cased) is an entry of NAME_ARTICLES.
bool is_name_article(std::string_view lowered_word);

}  // namespace pelmora::extractor
