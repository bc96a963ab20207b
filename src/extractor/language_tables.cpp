// Each language's tables are built from the word lists the first time a
// manuscript of that language is read. A particle counts only where it is no
// article or function word of the manuscript's own language: "de" in an
// English text is part of "de Worms", in a French one it is a preposition.
#include "extractor/language_tables.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "common/ascii_case.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/function_words.hpp"
#include "extractor/name_titles.hpp"
#include "extractor/word_tables.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::array<std::string_view, 7> kLanguagesWithTables = {"en", "es", "fr", "de", "pt", "it", "ru"};

// The words of `lists` for `language` (every language's when none), together
// with the lists named "" that hold words of every language.
void add_words(WordSet& set, std::span<const LanguageWords> lists, std::optional<std::string_view> language) {
    for (const LanguageWords& list : lists) {
        if (language && !list.language.empty() && list.language != *language) continue;
        set.insert(list.words.begin(), list.words.end());
    }
}

std::size_t character_count(std::string_view word) {
    std::size_t characters = 0;
    for (std::size_t offset = 0; offset < word.size(); offset = code_point_at(word, offset).end) ++characters;
    return characters;
}

// The capitalised form of a lower-case ASCII particle, as a function word
// would be listed.
std::string capitalised(std::string_view particle) {
    std::string word(particle);
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

// The ASCII-lower-cased form of a stop name, kept for as long as the tables
// that view it. Called only while the tables are built, once.
std::string_view lowered_stop_name(std::string_view name) {
    static std::unordered_set<std::string> lowered;
    return *lowered.insert(to_ascii_lower(name)).first;
}

LanguageTables build_tables(std::optional<std::string_view> language) {
    LanguageTables tables;
    add_words(tables.titles, name_titles_by_language(), language);
    add_words(tables.function_words, function_words_by_language(), language);
    add_words(tables.name_articles, name_articles_by_language(), language);
    add_words(tables.determiners, determiners_by_language(), language);
    add_words(tables.place_prepositions, place_prepositions_by_language(), language);
    add_words(tables.name_links, name_links_by_language(), language);
    WordSet stop_names;
    add_words(stop_names, stop_names_by_language(), language);
    for (std::string_view name : stop_names) tables.stop_words.insert(lowered_stop_name(name));
    WordSet calendar_names;
    add_words(calendar_names, calendar_names_by_language(), language);
    for (std::string_view name : calendar_names) tables.calendar_words.insert(lowered_stop_name(name));
    add_words(tables.strong_place_prepositions, strong_place_prepositions_by_language(), language);
    add_words(tables.place_nouns, place_nouns_by_language(), language);
    add_words(tables.place_nouns_before_a_link, place_nouns_before_a_link_by_language(), language);
    add_words(tables.place_links, place_links_by_language(), language);
    add_words(tables.nationalities, nationalities_by_language(), language);
    add_words(tables.date_words_before, date_words_before_by_language(), language);
    add_words(tables.date_words_after, date_words_after_by_language(), language);
    tables.speech_verbs.insert(DIALOGUE_VERBS.begin(), DIALOGUE_VERBS.end());
    add_words(tables.person_nouns, person_nouns_by_language(), language);
    add_words(tables.male_pronouns, male_pronouns_by_language(), language);
    add_words(tables.female_pronouns, female_pronouns_by_language(), language);
    for (const WordSet* set : {&tables.name_articles, &tables.determiners, &tables.place_prepositions,
                               &tables.strong_place_prepositions, &tables.date_words_before, &tables.speech_verbs,
                               &tables.person_nouns}) {
        for (std::string_view word : *set) {
            tables.longest_context_word_characters =
                std::max(tables.longest_context_word_characters, character_count(word));
        }
    }
    for (std::string_view particle : NAME_PARTICLES) {
        if (tables.name_articles.contains(particle)) continue;
        if (tables.function_words.contains(capitalised(particle))) continue;
        tables.name_particles.insert(particle);
    }
    return tables;
}

}  // namespace

const LanguageTables& language_tables(std::optional<std::string_view> language_code) {
    static const std::array<LanguageTables, kLanguagesWithTables.size() + 1> tables = [] {
        std::array<LanguageTables, kLanguagesWithTables.size() + 1> built;
        for (std::size_t index = 0; index < kLanguagesWithTables.size(); ++index) {
            built[index] = build_tables(kLanguagesWithTables[index]);
        }
        built.back() = build_tables(std::nullopt);
        return built;
    }();
    if (language_code) {
        const auto found = std::find(kLanguagesWithTables.begin(), kLanguagesWithTables.end(), *language_code);
        if (found != kLanguagesWithTables.end()) return tables[found - kLanguagesWithTables.begin()];
    }
    return tables.back();
}

bool is_name_title(std::string_view word, const LanguageTables& tables) {
    if (word.ends_with('.')) word.remove_suffix(1);
    return tables.titles.contains(word);
}

bool is_function_word(std::string_view word, const LanguageTables& tables) {
    return tables.function_words.contains(word);
}

bool is_name_article(std::string_view lowered_word, const LanguageTables& tables) {
    return tables.name_articles.contains(lowered_word);
}

}  // namespace pelmora::extractor
