// The rules, each a share of where a name stands: an entry's counts add up
// those of all its names. The shares leave room for a person who is now and
// then looked "at", or called "the" something in passing.
#include "extractor/person_evidence.hpp"

#include <string>
#include <unordered_set>

#include "common/words.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/lower_case_uses.hpp"
#include "extractor/name_titles.hpp"

namespace pelmora::extractor {
namespace {

bool opens_with_person_title(std::string_view name, const LanguageTables& tables) {
    const std::size_t first_word_end = name.find_first_of(" \t");
    if (first_word_end == std::string_view::npos) return false;
    std::string_view title = name.substr(0, first_word_end);
    if (!is_name_title(title, tables)) return false;
    if (title.ends_with('.')) title.remove_suffix(1);
    return title_key(title) != "Saint";
}

bool shows_a_person(const ResolvedName& entry, const LanguageTables& tables) {
    if (entry.counts.dialogue > 0 || opens_with_person_title(entry.canonical, tables)) return true;
    for (const std::string& alias : entry.aliases) {
        if (opens_with_person_title(alias, tables)) return true;
    }
    return false;
}

// Fewer than a quarter of the mentions say anything: the rest open a
// sentence or a quotation ("Stop!", "Nonsense").
bool only_opens_sentences(const NameCounts& counts) { return counts.informative * 4 < counts.mentions; }

// A quarter of the occurrences follow an article or another determiner.
bool takes_determiners(const NameCounts& counts) {
    return counts.after_determiner >= 2 && counts.after_determiner * 4 >= counts.occurrences;
}

// Two fifths follow a preposition of place or a determiner ("in Geneva", "at
// Vevey", "to Rome", "the Coketown of those days").
bool stands_where_things_stand(const NameCounts& counts) {
    const uint32_t either = counts.after_place_preposition + counts.after_determiner;
    return either >= 2 && either * 5 >= counts.occurrences * 2;
}

bool is_one_word(const ResolvedName& entry) {
    return entry.aliases.empty() && split_words(entry.canonical).size() == 1;
}

}  // namespace

std::vector<bool> entries_of_no_person(const std::vector<ResolvedName>& entries,
                                       const std::vector<SceneInput>& scenes, const LanguageTables& tables) {
    std::vector<bool> no_person(entries.size(), false);
    std::vector<bool> person(entries.size(), false);
    std::unordered_set<std::string_view> rejected_words;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        const ResolvedName& entry = entries[number];
        person[number] = shows_a_person(entry, tables);
        if (person[number]) continue;
        const NameCounts& counts = entry.counts;
        no_person[number] = only_opens_sentences(counts) || takes_determiners(counts) || stands_where_things_stand(counts);
        if (no_person[number] && is_one_word(entry)) rejected_words.insert(entry.canonical);
    }

    // "Americans" after "American"; the one-word names left are looked up in
    // lower case.
    std::vector<std::size_t> asked;
    std::vector<std::string> lowered;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        if (person[number] || no_person[number] || !is_one_word(entries[number])) continue;
        const std::string_view name = entries[number].canonical;
        if (name.ends_with('s') && rejected_words.contains(name.substr(0, name.size() - 1))) {
            no_person[number] = true;
            continue;
        }
        asked.push_back(number);
        lowered.push_back(lower_case(name));
    }
    const std::vector<uint32_t> uses = count_lower_case_uses(scenes, lowered);
    for (std::size_t index = 0; index < asked.size(); ++index) {
        const NameCounts& counts = entries[asked[index]].counts;
        if (uses[index] >= 2 && uses[index] > counts.informative) no_person[asked[index]] = true;
    }
    return no_person;
}

}  // namespace pelmora::extractor
