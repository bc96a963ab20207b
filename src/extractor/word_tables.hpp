// The constant word lists the character extractor consults: stop names, the
// articles and prepositions that disqualify a following name, determiners
// and place prepositions, one list per language (a list named "" holds the
// stop names of every language); the speech verbs of all ten languages
// (English, Spanish, French, German, Italian, Portuguese, Russian, Chinese,
// Japanese and Korean); and surname particles.
#pragma once

#include <span>
#include <string_view>

#include "extractor/language_words.hpp"

namespace pelmora::extractor {

std::span<const LanguageWords> stop_names_by_language();
// Weekdays and months, stop names too except right after a title.
std::span<const LanguageWords> calendar_names_by_language();
std::span<const LanguageWords> name_articles_by_language();
extern const std::span<const std::string_view> DIALOGUE_VERBS;

// Articles and other determiners ("the", "an", "keine", "zur"): a capitalised
// word that often follows one is a noun, a place or a nationality, since
// names rarely take them. Italian and Portuguese have none here: their
// writers put articles before given names ("la Gina", "o João").
std::span<const LanguageWords> determiners_by_language();

// Prepositions that put a place after them ("in London", "en Madrid", "в
// Москве"), but seldom a person.
std::span<const LanguageWords> place_prepositions_by_language();

// Particles of surnames in the languages that have them ("de", "van der",
// "von", "da"). In a manuscript of another language they stay part of the
// name ("Professor de Worms", "van der Luyden").
extern const std::span<const std::string_view> NAME_PARTICLES;

}  // namespace pelmora::extractor
