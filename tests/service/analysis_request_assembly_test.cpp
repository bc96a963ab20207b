// The pure steps of assembling the analysis request: alias splitting, search
// terms, and the narrator rule.
#include <gtest/gtest.h>

#include "service/analysis_request_assembly.hpp"

namespace pelmora {
namespace {

using Texts = std::vector<std::string>;

TEST(SplitAliases, SplitsAtCommasAndDropsEmptyPieces) {
    const std::pair<const char*, Texts> cases[] = {
        {"Bob, Bobby", {"Bob", "Bobby"}},
        {",Bob,, Bob ,", {"Bob", "Bob"}},
        {"", {}},
        {" , ,\u3000", {}},
        {"\u00a0Ana María\u2003", {"Ana María"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(split_aliases(text), expected) << text;
}

TEST(AliasesForSearch, LowerCasesAndAlsoSearchesWithoutALeadingArticle) {
    const std::pair<const char*, Texts> cases[] = {
        {"The Doctor", {"the doctor", "doctor"}},
        {"  Ana  ", {"ana"}},
        {"Theo", {"theo"}},
        {"El  Gato", {"el  gato", " gato"}},
        {"Les Misérables", {"les misérables", "misérables"}},
        {"The", {"the"}},
        {"ÉMILE", {"émile"}},
        {"a la mode", {"a la mode", "la mode"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(aliases_for_search(text), expected) << text;
}

TEST(ZeroAppearanceSearchTerms, ListsOnlyCharactersWithoutAppearances) {
    std::vector<AnalysisCharacterPayload> characters = {
        {"Mara", Texts{"M"}, 4},
        {"The Doctor", Texts{"Doc", "Ana"}, 0},
        {"Cy", std::nullopt, 0},
    };
    SearchList expected = {{"The Doctor", {"the doctor", "doctor", "doc", "ana"}}, {"Cy", {"cy"}}};
    EXPECT_EQ(zero_appearance_search_terms(characters), expected);
}

TEST(ApplyNarrator, PutsTheNarratorFirstWhereMissingAndInEveryScene) {
    std::vector<AnalysisCharacterPayload> characters = {{"Bob", std::nullopt, 9}, {"Ana", std::nullopt, 5}};
    std::vector<AnalysisScenePayload> scenes(3);
    scenes[0].characters = {"Bob"};
    scenes[1].characters = {"Bob", "Ana"};
    apply_narrator("Ana", characters, scenes);
    EXPECT_EQ(scenes[0].characters, (Texts{"Ana", "Bob"}));
    EXPECT_EQ(scenes[1].characters, (Texts{"Bob", "Ana"}));
    EXPECT_EQ(scenes[2].characters, (Texts{"Ana"}));
    EXPECT_EQ(characters[0].total_appearances, 9);
    EXPECT_EQ(characters[1].total_appearances, 3);
    ASSERT_EQ(characters.size(), 2u);
}

}  // namespace
}  // namespace pelmora
