// Assembling the analysis request: alias splitting, search terms, the scene
// lists read from a store, and the narrator rule.
#include <gtest/gtest.h>

#include "db/open_store.hpp"
#include "db/statement.hpp"
#include "service/analysis_request_assembly.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::service {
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

// An article is dropped only when a space follows it, so "Theo" and a bare "The" give one term
// each. Exactly one space goes with it, which leaves " gato" from "El  Gato", and only one article
// is dropped: "a la mode" gives "la mode" but not "mode".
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
    // Mara has 4 appearances and is skipped. For the others the terms of the name come first,
    // followed by those of the aliases; Cy has no aliases and is searched by name alone.
    SearchList expected = {{"The Doctor", {"the doctor", "doctor", "doc", "ana"}}, {"Cy", {"cy"}}};
    EXPECT_EQ(zero_appearance_search_terms(characters), expected);
}

TEST(BuildScenePayloads, ACharacterLinkedToASceneIsListedThereOnceWhenItsNameIsAlsoInTheText) {
    // Declared before the store, so that the folder is destroyed after it.
    testing::TempDir dir;
    auto store = open_store(dir.path());
    ASSERT_TRUE(store) << store.error().message;
    // Lena's count of 0 makes her a character to search for, and she is also linked to s1, so two
    // routes lead to the same scene. Ana has no link and can be found only through the text.
    ASSERT_TRUE(execute_batch(store->get(), R"(
        INSERT INTO manuscripts (id, title, user_sub) VALUES ('m', 'Tide', 'u');
        INSERT INTO scenes (id, manuscript_id, position, content)
        VALUES ('s1', 'm', 0, 'Lena waved; lena again. Ana too.'), ('s2', 'm', 1, 'Lena alone.');
        INSERT INTO characters (id, manuscript_id, canonical_name, aliases, total_appearances, nlp_verified)
        VALUES ('c1', 'm', 'Lena', 'Le', 0, 1), ('c2', 'm', 'Ana', NULL, 0, 1);
        INSERT INTO scene_characters (scene_id, character_id) VALUES ('s1', 'c1');
    )"));
    // The characters are built first because the search terms for the scenes come from their
    // counts.
    auto characters = build_character_payloads(store->get(), "m");
    ASSERT_TRUE(characters) << characters.error().message;
    auto scenes = build_scene_payloads(store->get(), "m", zero_appearance_search_terms(*characters));
    ASSERT_TRUE(scenes) << scenes.error().message;
    ASSERT_EQ(scenes->size(), 2u);
    EXPECT_EQ((*scenes)[0].characters, (Texts{"Lena", "Ana"}));
    EXPECT_EQ((*scenes)[1].characters, (Texts{"Lena"}));
}

// The narrator goes in front where missing, while a scene that already lists her keeps its order.
// Her count becomes the number of scenes, 3 instead of 5, and no second entry is made for her.
// Bob's count of 9 is left alone.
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
}  // namespace pelmora::service
