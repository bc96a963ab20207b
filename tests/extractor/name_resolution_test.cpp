// Resolution on its own: names with their counts in, entries out. Each case
// sits at a threshold (how much more often one name is named than another,
// how many pronouns tell a sex, how many sentences show two people) and
// changes its entries on the other side of it.
#include "extractor/name_resolution.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

struct Name {
    std::string name;
    uint32_t mentions;
    uint32_t dialogue = 0;
    uint32_t male_pronouns = 0;
    uint32_t female_pronouns = 0;
    uint32_t after_younger_word = 0;
};

struct Together {
    std::string first;
    std::string second;
    uint32_t sentences;
};

struct ResolutionCase {
    const char* label;
    std::vector<Name> names;
    std::vector<std::string> expected;  // "name: alias, alias", in the order resolution returns them
    std::vector<Together> together = {};
};

std::vector<std::string> resolve(const ResolutionCase& row) {
    std::vector<Candidate> candidates;
    for (const Name& name : row.names) {
        NameCounts counts;
        counts.occurrences = counts.mentions = counts.informative = name.mentions;
        counts.dialogue = name.dialogue;
        counts.male_pronouns = name.male_pronouns;
        counts.female_pronouns = name.female_pronouns;
        counts.after_younger_word = name.after_younger_word;
        candidates.push_back({name.name, counts, {0}, {name.mentions}});
    }
    ScenePairs scene_pairs;
    for (const Together& together : row.together) {
        for (uint32_t sentence = 0; sentence < together.sentences; ++sentence) {
            scene_pairs.emplace_back(together.first, together.second);
        }
    }
    NamePairs pairs;
    pairs.add(scene_pairs);
    std::vector<std::string> entries;
    for (const ResolvedName& entry : resolve_names(candidates, language_tables("en"), pairs)) {
        std::string text = entry.canonical + ":";
        for (std::size_t index = 0; index < entry.aliases.size(); ++index) {
            text += (index == 0 ? " " : ", ") + entry.aliases[index];
        }
        entries.push_back(text);
    }
    return entries;
}

TEST(ResolveNames, ShortFormsJoinTheOneFullNameTheTextGivesThem) {
    const ResolutionCase cases[] = {
        // A bare word and the full names that hold it: four times as often.
        {"a bare surname, one full name named four times as often as another", {
             {"Thaddeus Sholto", 8}, {"Bartholomew Sholto", 2}, {"Sholto", 3}},
         {"Bartholomew Sholto:", "Thaddeus Sholto: Sholto"}},
        {"and less than four times: a surname two share", {
             {"Thaddeus Sholto", 7}, {"Bartholomew Sholto", 2}, {"Sholto", 3}},
         {"Bartholomew Sholto:", "Thaddeus Sholto:", "Sholto:"}},
        {"a full name that differs in no name is no rival", {
             {"Mr. Lucian Gregory", 3}, {"Comrade Gregory", 10}, {"Gregory", 20}},
         {"Mr. Lucian Gregory:", "Comrade Gregory: Gregory"}},
        {"a speaking short name joins a longer word it begins", {{"Robert Smith", 3}, {"Rob", 2, 1}},
         {"Robert Smith: Rob"}},
        {"a silent one does not", {{"Robert Smith", 3}, {"Rob", 2}}, {"Robert Smith:", "Rob:"}},
        // Under the same title: three times as often and a tenth.
        {"a name under the same title three times as often is another person", {
             {"Mr. Knightley", 30}, {"Mr. John Knightley", 5}},
         {"Mr. John Knightley:", "Mr. Knightley:"}},
        {"unless the full name is rarer than a tenth: a formal name", {{"Mr. Marvel", 30}, {"Mr. Thomas Marvel", 2}},
         {"Mr. Thomas Marvel: Mr. Marvel"}},
        // The sex of a full name: three pronouns, three fifths of them.
        {"a married woman's title joins a full name its pronouns show a woman's", {
             {"Edna Pontellier", 5, 0, 1, 3}, {"Mrs. Pontellier", 4}},
         {"Edna Pontellier: Mrs. Pontellier"}},
        {"and no other", {{"Edna Pontellier", 5, 0, 0, 2}, {"Mrs. Pontellier", 4}},
         {"Edna Pontellier:", "Mrs. Pontellier:"}},
        {"a bare word whose pronouns show the other sex joins none", {
             {"Kitty Hale", 5, 0, 0, 3}, {"Hale", 4, 0, 3, 0}},
         {"Kitty Hale:", "Hale:"}},
        // A married and an unmarried woman of one name.
        {"a married woman's title does not join a full name an unmarried one's title has joined", {
             {"Cassandra Otway", 3, 0, 0, 3}, {"Miss Cassandra", 3}, {"Miss Otway", 4}, {"Mrs. Otway", 5}},
         {"Cassandra Otway: Miss Cassandra, Miss Otway", "Mrs. Otway:"}},
        {"an unmarried woman's title does not join a full name that may be the married one's", {
             {"May Welland", 3, 0, 0, 3}, {"Miss Welland", 4}, {"Mrs. Welland", 5}},
         {"May Welland:", "Miss Welland:", "Mrs. Welland:"}},
        {"unless the sentences show the married one to be someone else", {
             {"May Welland", 3, 0, 0, 3}, {"May", 6}, {"Miss Welland", 4}, {"Mrs. Welland", 5}},
         {"May Welland: May, Miss Welland", "Mrs. Welland:"},
         {{"Mrs. Welland", "May", 3}}},
        // Sentences that show two people: two at least.
        {"a titled surname named together with the full name's given name", {
             {"Marianne Dashwood", 3, 0, 0, 3}, {"Marianne", 6}, {"Miss Dashwood", 6}},
         {"Marianne Dashwood: Marianne", "Miss Dashwood:"},
         {{"Miss Dashwood", "Marianne", 2}}},
        {"once is no proof", {{"Marianne Dashwood", 3, 0, 0, 3}, {"Marianne", 6}, {"Miss Dashwood", 6}},
         {"Marianne Dashwood: Marianne, Miss Dashwood"},
         {{"Miss Dashwood", "Marianne", 1}}},
        // "young" twice, and an elder named as often as the full name.
        {"a young one and an elder claiming one full name", {
             {"Tom Gradgrind", 3}, {"Tom", 10, 0, 3, 0, 2}, {"Mr. Gradgrind", 10}},
         {"Tom Gradgrind:", "Mr. Gradgrind:", "Tom:"}},
        {"young once", {{"Tom Gradgrind", 3}, {"Tom", 10, 0, 3, 0, 1}, {"Mr. Gradgrind", 10}},
         {"Tom Gradgrind: Tom, Mr. Gradgrind"}},
        {"the young one refused the full name is his own titled name", {
             {"Tom Gradgrind", 3}, {"Tom", 10, 0, 3, 0, 2}, {"Mr. Gradgrind", 10}, {"Mr. Tom", 2}},
         {"Tom Gradgrind:", "Mr. Gradgrind:", "Mr. Tom: Tom"}},
    };
    for (const auto& row : cases) EXPECT_EQ(resolve(row), row.expected) << row.label;
}

}  // namespace
}  // namespace pelmora::extractor
