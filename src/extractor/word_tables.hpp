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

// Words that link a capitalised word to a name that ends a longer one
// ("House of Commons", "Duke of St. Austrey"): the name after them is a place
// or part of an office's name more often than a person's. English only: the
// other languages' "de" already keeps a name after it uncounted.
std::span<const LanguageWords> name_links_by_language();

// Prepositions after which a name is a place far more often than a person
// ("into", "across", "dans"), with the lower-case nouns that stand before a
// place's name ("rue", "calle", "улица").
std::span<const LanguageWords> strong_place_prepositions_by_language();

// Lower-case nouns of places that name one after a linking word ("the town
// of Lancy", "la ville de Lyon"), and the linking words.
std::span<const LanguageWords> place_nouns_before_a_link_by_language();
std::span<const LanguageWords> place_links_by_language();

// Capitalised nouns that end or open a place's name ("Park", "Lane", "Rue",
// "Plaza"): a name of several words made with one is a place.
std::span<const LanguageWords> place_nouns_by_language();

// Nationalities, languages and faiths, as the language capitalises them
// ("English", "Christian", "Anglais", "Englisch").
std::span<const LanguageWords> nationalities_by_language();

// Words before and after a weekday or a month that make it a date ("on",
// "last"; "morning") or, after "May", a verb ("May I").
std::span<const LanguageWords> date_words_before_by_language();
std::span<const LanguageWords> date_words_after_by_language();

// Nouns for people that stand right before a person's name ("my brother
// Jem", "sa sœur Marie"), lower-case.
std::span<const LanguageWords> person_nouns_by_language();

// Personal pronouns that tell a man from a woman ("he", "she", "elle",
// "она"), lower-case.
std::span<const LanguageWords> male_pronouns_by_language();
std::span<const LanguageWords> female_pronouns_by_language();

// Particles of surnames in the languages that have them ("de", "van der",
// "von", "da"). In a manuscript of another language they stay part of the
// name ("Professor de Worms", "van der Luyden").
extern const std::span<const std::string_view> NAME_PARTICLES;

}  // namespace pelmora::extractor
