// The extractor's word tables for one manuscript, ready for lookup: the
// lists of its detected language, or of every language together when none
// was detected or the language has no lists of its own (Chinese, Japanese,
// Korean). A word that is a function word in one language may be a name in
// another ("Ella", "Les", "Regina"), so a manuscript is read with its own
// language's tables alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "extractor/language_words.hpp"

namespace pelmora::extractor {

using WordSet = std::unordered_set<std::string_view>;

struct LanguageTables {
    // As written, without a full stop; the first language's row where two
    // languages write a title alike.
    std::unordered_map<std::string_view, const TitleWord*> titles;
    std::unordered_map<std::string_view, const TitleWord*> kinship_words;  // as written
    WordSet function_words;       // capitalised
    WordSet forms_of_address;     // capitalised
    WordSet name_articles;        // lower-case
    WordSet stop_words;           // ASCII letters lower-cased
    WordSet calendar_words;       // ASCII letters lower-cased
    WordSet determiners;          // lower-case
    WordSet place_prepositions;   // lower-case
    WordSet name_links;           // lower-case
    WordSet name_particles;       // lower-case, only those foreign to the language
    WordSet strong_place_prepositions;  // lower-case
    WordSet place_nouns;          // capitalised
    WordSet place_nouns_before_a_link;  // lower-case
    WordSet place_links;          // lower-case
    WordSet nationalities;        // capitalised
    WordSet date_words_before;    // lower-case
    WordSet date_words_after;     // as written after a weekday or a month
    WordSet speech_verbs;         // every language's, as written, whatever the manuscript's
    WordSet person_nouns;         // lower-case
    WordSet younger_words;        // lower-case
    WordSet male_pronouns;        // lower-case
    WordSet female_pronouns;      // lower-case
    // Every noun is capitalised (German alone): a capital shows no name.
    bool capitalises_nouns = false;
    // The longest word looked up before a name (an article, a determiner, a
    // preposition, a speech verb), in characters: a longer word before a name
    // is none of them.
    std::size_t longest_context_word_characters = 0;
};

// The tables of `language_code`; built once per language and shared by all
// calls.
const LanguageTables& language_tables(std::optional<std::string_view> language_code);

// `word` is a title, with or without one full stop after it ("Mr", "Mr.").
bool is_name_title(std::string_view word, const LanguageTables& tables);
// The title `word` is, with or without its full stop; none when it is none.
const TitleWord* find_title(std::string_view word, const LanguageTables& tables);
// The word for kin `word` is ("Aunt", "Brother"); none when it is none.
const TitleWord* find_kinship_word(std::string_view word, const LanguageTables& tables);
bool is_function_word(std::string_view word, const LanguageTables& tables);
// `lowered_word` is already lower-cased.
bool is_name_article(std::string_view lowered_word, const LanguageTables& tables);

}  // namespace pelmora::extractor
