// The words the extractor knows of each language it reads with capitals
// (English, Spanish, French, German, Italian, Portuguese, Russian), each
// language in one file of its own (`english_words.cpp`, …): its titles,
// function words, stop words, the words that stand before places, dates and
// people, its pronouns and its first-person patterns. Adding a language is
// one such file and one line in `language_words.cpp`.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace pelmora::extractor {

using Words = std::span<const std::string_view>;

// The sex a title gives the person it names; none for titles either may
// hold ("Doctor", "Comrade"). Military ranks name men: "General Tilney" is
// not his daughter.
enum class PersonSex { kNone, kMale, kFemale };

// What else a title tells of the person it names.
enum class TitleRole {
    kAny,
    // A married woman, who may take her husband's whole name ("Mrs. John
    // Knightley"): such a name is not the husband's.
    kMarried,
    // An unmarried woman or a boy ("Miss", "Master"): not the person a
    // married title names.
    kUnmarried,
    // A saint: a church or a town as often as a person ("St. Paul's").
    kSaint,
    // A rank, a peer's title or a word for kin: before a surname it names one
    // of a family, often not the one a plain full name of the family names
    // ("General Tilney" and "Aunt Otway" beside "Eleanor Tilney" and
    // "Cassandra Otway").
    kStanding,
};

// A title as written before a name (a capital and lower-case letters; an
// abbreviation without its full stop), the form it is compared in (an
// abbreviation and its full form are one title: "Dr" and "Doctor" give
// "Doctor"), the sex it gives and its role.
struct TitleWord {
    std::string_view written;
    std::string_view compared;
    PersonSex sex = PersonSex::kNone;
    TitleRole role = TitleRole::kAny;
};

// First-person pronouns of the narration: lower-case patterns whose count,
// divided by `divisor` with the remainder dropped, adds to the pronouns
// counted. A leading or trailing space belongs to the pattern.
struct PronounPatterns {
    Words patterns;
    std::size_t divisor = 1;
};

struct LanguageWordLists {
    std::string_view code;  // as the language detector gives it: "en", "fr", …

    // Titles a writer of the language puts before names, borrowed ones
    // included ("Madame" in English). A title followed by a name is part of
    // it; a title alone is never a name.
    std::span<const TitleWord> titles;
    // Words for kin that a family puts before a name ("Aunt Medora", "Brother
    // Bartholomew", "Mother Sparsit"). They are no titles where names are
    // found, since a family calls a character by them alone ("Aunt" said
    // so); where names are told apart, they give a sex as a title does.
    std::span<const TitleWord> kinship_words;
    // Capitalised at the start of a sentence they look like names: at the
    // start of a match they are dropped ("And Emma"), and a name made only of
    // them is no name ("She"). At least three letters each: shorter words
    // never form a name. Words that are also common given names of the
    // language stay out ("Will", "Sue").
    Words function_words;
    // Words that never start or belong to a name (heading words, feasts,
    // deities, the common nouns of place names), compared ignoring ASCII case.
    Words stop_names;
    // Words that address someone without naming them ("Sahib", "Sire"): like
    // a title, such a word alone is no name, though it may stand in one.
    Words forms_of_address;
    // Weekdays and months: stop names too, except right after a title or
    // where the whole text shows a person ("President Sunday", "May
    // exclaimed").
    Words calendar_names;
    // Lower-case words after which a capitalised word is a common noun or a
    // place rather than a character ("the", "en", "nach").
    Words name_articles;
    // Verbs that attribute a line of dialogue ("said", "dijo"), as written.
    Words speech_verbs;
    // Articles and other determiners ("the", "an", "keine", "zur"): a
    // capitalised word that often follows one is a noun, a place or a
    // nationality, since names rarely take them.
    Words determiners;
    // Prepositions that put a place after them ("in London", "en Madrid"),
    // but seldom a person.
    Words place_prepositions;
    // Of those, and of the lower-case nouns written right before a place's
    // name ("rue Royale", "calle Mayor"), the ones a person almost never
    // follows ("into", "dans").
    Words strong_place_prepositions;
    // Lower-case nouns of places that name one after a linking word ("the
    // town of Lancy", "la ville de Lyon"), and the linking words.
    Words place_nouns_before_a_link;
    Words place_links;
    // Words that link a capitalised word to a name that ends a longer one
    // ("House of Commons"): the name after them is a place or part of an
    // office's name more often than a person's.
    Words name_links;
    // Capitalised nouns that end or open a place's name ("Park", "Lane",
    // "Rue", "Plaza"): a name of several words made with one is a place.
    Words place_nouns;
    // Nationalities, languages and faiths where the language capitalises
    // them ("English", "Anglais", "Englisch").
    Words nationalities;
    // Words before and after a weekday or a month that make it a date ("on",
    // "last"; "morning") or, after "May", a verb ("May I").
    Words date_words_before;
    Words date_words_after;
    // Lower-case nouns for people that stand right before a person's name
    // ("my brother Jem", "sa sœur Marie").
    Words person_nouns;
    // Lower-case words before a name that mark the younger of two who bear it
    // ("young Tom", "le jeune Werther"); not "little", which a child is
    // called whoever else bears the name.
    Words younger_words;
    // Personal pronouns that tell a man from a woman ("he", "elle"), in the
    // forms that follow a name within its sentence.
    Words male_pronouns;
    Words female_pronouns;
    // Surname particles of other languages that are ordinary words here
    // ("zu", "da" and "du" in German): they never join or open a name.
    Words particles_used_as_words;
    // First-person pronouns of the narration; empty for a language without.
    std::span<const PronounPatterns> first_person;
    // The language capitalises every noun (German): a capital alone shows no
    // name.
    bool capitalises_nouns = false;
};

const LanguageWordLists& english_words();
const LanguageWordLists& spanish_words();
const LanguageWordLists& french_words();
const LanguageWordLists& german_words();
const LanguageWordLists& italian_words();
const LanguageWordLists& portuguese_words();
const LanguageWordLists& russian_words();

// Every language with word lists, in the order the detector is given them.
std::span<const LanguageWordLists* const> languages_with_words();

// The word lists of `code`, or none.
const LanguageWordLists* words_of_language(std::string_view code);

// Words of every language: stop names (continents, Greek letters), surname
// particles ("de", "van der", "von", "da"), and the speech verbs of the
// languages written without capitals (Chinese, Japanese, Korean), which the
// dialogue pass reads after a capitalised name like any other.
Words shared_stop_names();
Words name_particles();
Words uncased_speech_verbs();

}  // namespace pelmora::extractor
