// Names that are no people, told by where the whole text puts them: openers
// of sentences and quotations, places, nationalities and common nouns, their
// plurals, words the text also writes in lower case. Each text names one
// person beside them, who must stay.
#include "extractor/extract.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

struct EvidenceCase {
    const char* label;
    std::string_view language;
    std::string text;
    std::vector<std::string> expected;  // the canonical names found, in byte order
};

std::vector<std::string> names_found(const std::string& text, std::string_view language) {
    std::vector<std::string> names;
    for (const auto& character : extract({{"s1", text}}, language)) names.push_back(character.canonical_name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PersonEvidence, NamesThatStandWhereNoPersonStandsAreDropped) {
    const EvidenceCase cases[] = {
        {"a word that only opens quotations", "en",
         "\"Stop!\" he cried. \"Stop, I say.\" \"Stop it.\" she met Anna, and Anna smiled.", {"Anna"}},
        {"a place after prepositions", "en",
         "she lived in Geneva with Anna; he went to Geneva, wrote from Geneva and loved Geneva. he met Anna.",
         {"Anna"}},
        {"a Spanish place", "es",
         "vivía en Madrid; salió desde Madrid y quería Madrid, pero Madrid dormía. vio a Juan, y Juan rió.",
         {"Juan"}},
        {"a French place", "fr",
         "il alla en Bretagne, revint vers Bretagne; il aimait Bretagne et Bretagne l'aimait. il vit Marie, et Marie rit.",
         {"Marie"}},
        {"a German place", "de",
         "er fuhr nach Berlin und kam aus Berlin; er liebte Berlin, und Berlin schlief. er sah Anna, und Anna lachte.",
         {"Anna"}},
        {"a Russian place", "ru",
         "он поехал в Москву, потом опять в Москву; любил Москву, и Москву любили все. он встретил Анну, потом Анну.",
         {"Анну"}},
        {"a nationality between a determiner and a noun", "en",
         "a young American came; the pretty American stayed; a little American left; she loved American songs "
         "and American candy. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"a nationality after articles", "en",
         "an Italian came; the Italian left; she met Italian friends, loved Italian songs, sang Italian airs, ate "
         "Italian food, read Italian books and wore Italian silk. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"the plural of a nationality", "en",
         "an American came; the American stayed; she loved American songs and American candy. she met Americans, "
         "and Americans met Anna; Anna smiled.",
         {"Anna"}},
        {"a German noun takes determiners", "de",
         "Sie hatte keine Zeit. Die Zeit verging, und Zeit heilt; seine Zeit kam. er sah Anna, und Anna lachte.",
         {"Anna"}},
        {"a word written in lower case elsewhere", "en",
         "she told Father, and Father nodded. her father was old; a father knows; father said so. she met Anna, "
         "and Anna smiled.",
         {"Anna"}},
        {"the end of a longer name", "en",
         "he spoke in the House of Commons and to the House of Commons; Commons knew it. she met Anna, and Anna "
         "smiled.",
         {"Anna"}},
        {"a preposition between a determiner and a name", "en",
         "I found a note from Elsie, and I thought of Elsie.", {"Elsie"}},
        {"a title makes a person wherever the name stands", "en",
         "she went to Mrs. Walker, at Mrs. Walker's, from Mrs. Walker, and to Mrs. Walker.", {"Mrs. Walker"}},
        {"so does a line of dialogue", "en", "she went to Geneva, and to Geneva.\nGeneva said no.\n", {"Geneva"}},
    };
    for (const auto& row : cases) EXPECT_EQ(names_found(row.text, row.language), row.expected) << row.label;
}

}  // namespace
}  // namespace pelmora::extractor
