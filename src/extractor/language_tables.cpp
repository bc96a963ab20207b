// Each language's tables are built from its word lists the first time a
// manuscript is read. A particle counts only where it is no article,
// function word or other word of the manuscript's own language: "de" in an
// English text is part of "de Worms", in a French one it is a preposition.
#include "extractor/language_tables.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii_case.hpp"
#include "common/code_point_spans.hpp"

namespace pelmora::extractor {
namespace {

// The word lists `language` reads with: its own, or every language's when
// it has none.
std::vector<const LanguageWordLists*> lists_for(std::optional<std::string_view> language) {
    if (language) {
        if (const LanguageWordLists* own = words_of_language(*language)) return {own};
    }
    const auto all = languages_with_words();
    return {all.begin(), all.end()};
}

void add_words(WordSet& set, Words words) { set.insert(words.begin(), words.end()); }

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

// The lists whose words the tables take as they are written.
constexpr std::pair<WordSet LanguageTables::*, Words LanguageWordLists::*> kListsTakenAsTheyAre[] = {
    {&LanguageTables::function_words, &LanguageWordLists::function_words},
    {&LanguageTables::forms_of_address, &LanguageWordLists::forms_of_address},
    {&LanguageTables::name_articles, &LanguageWordLists::name_articles},
    {&LanguageTables::determiners, &LanguageWordLists::determiners},
    {&LanguageTables::place_prepositions, &LanguageWordLists::place_prepositions},
    {&LanguageTables::name_links, &LanguageWordLists::name_links},
    {&LanguageTables::strong_place_prepositions, &LanguageWordLists::strong_place_prepositions},
    {&LanguageTables::place_nouns, &LanguageWordLists::place_nouns},
    {&LanguageTables::place_nouns_before_a_link, &LanguageWordLists::place_nouns_before_a_link},
    {&LanguageTables::place_links, &LanguageWordLists::place_links},
    {&LanguageTables::nationalities, &LanguageWordLists::nationalities},
    {&LanguageTables::date_words_before, &LanguageWordLists::date_words_before},
    {&LanguageTables::date_words_after, &LanguageWordLists::date_words_after},
    {&LanguageTables::person_nouns, &LanguageWordLists::person_nouns},
    {&LanguageTables::younger_words, &LanguageWordLists::younger_words},
    {&LanguageTables::male_pronouns, &LanguageWordLists::male_pronouns},
    {&LanguageTables::female_pronouns, &LanguageWordLists::female_pronouns},
};

LanguageTables build_tables(std::optional<std::string_view> language) {
    LanguageTables tables;
    WordSet stop_names;
    WordSet calendar_names;
    WordSet particles_used_as_words;
    add_words(stop_names, shared_stop_names());
    for (const LanguageWordLists* lists : lists_for(language)) {
        for (const TitleWord& title : lists->titles) tables.titles.emplace(title.written, &title);
        for (const TitleWord& kin : lists->kinship_words) tables.kinship_words.emplace(kin.written, &kin);
        for (const auto& [set, words] : kListsTakenAsTheyAre) add_words(tables.*set, lists->*words);
        add_words(stop_names, lists->stop_names);
        add_words(calendar_names, lists->calendar_names);
        add_words(particles_used_as_words, lists->particles_used_as_words);
    }
    // Only a language's own tables read it as one that capitalises nouns:
    // with every language's, an English text would lose its names.
    tables.capitalises_nouns = language && lists_for(language).front()->capitalises_nouns;
    for (std::string_view name : stop_names) tables.stop_words.insert(lowered_stop_name(name));
    for (std::string_view name : calendar_names) tables.calendar_words.insert(lowered_stop_name(name));
    // A line is attributed by the verbs of every language, whatever the
    // manuscript's.
    for (const LanguageWordLists* lists : languages_with_words()) add_words(tables.speech_verbs, lists->speech_verbs);
    add_words(tables.speech_verbs, uncased_speech_verbs());
    for (const WordSet* set : {&tables.name_articles, &tables.determiners, &tables.place_prepositions,
                               &tables.strong_place_prepositions, &tables.date_words_before, &tables.speech_verbs,
                               &tables.person_nouns, &tables.younger_words}) {
        for (std::string_view word : *set) {
            tables.longest_context_word_characters =
                std::max(tables.longest_context_word_characters, character_count(word));
        }
    }
    for (std::string_view particle : name_particles()) {
        if (tables.name_articles.contains(particle) || particles_used_as_words.contains(particle)) continue;
        if (tables.function_words.contains(capitalised(particle))) continue;
        tables.name_particles.insert(particle);
    }
    return tables;
}

}  // namespace

const LanguageTables& language_tables(std::optional<std::string_view> language_code) {
    // One for each language with word lists, in their order, then the one of
    // every language.
    static const std::vector<LanguageTables> tables = [] {
        std::vector<LanguageTables> built;
        for (const LanguageWordLists* language : languages_with_words()) built.push_back(build_tables(language->code));
        built.push_back(build_tables(std::nullopt));
        return built;
    }();
    if (language_code) {
        const auto languages = languages_with_words();
        for (std::size_t index = 0; index < languages.size(); ++index) {
            if (languages[index]->code == *language_code) return tables[index];
        }
    }
    return tables.back();
}

const TitleWord* find_title(std::string_view word, const LanguageTables& tables) {
    if (word.ends_with('.')) word.remove_suffix(1);
    const auto found = tables.titles.find(word);
    return found == tables.titles.end() ? nullptr : found->second;
}

bool is_name_title(std::string_view word, const LanguageTables& tables) { return find_title(word, tables) != nullptr; }

const TitleWord* find_kinship_word(std::string_view word, const LanguageTables& tables) {
    const auto found = tables.kinship_words.find(word);
    return found == tables.kinship_words.end() ? nullptr : found->second;
}

bool is_function_word(std::string_view word, const LanguageTables& tables) {
    return tables.function_words.contains(word);
}

bool is_name_article(std::string_view lowered_word, const LanguageTables& tables) {
    return tables.name_articles.contains(lowered_word);
}

}  // namespace pelmora::extractor
