// The import's character rules: sheet matching, alias merging, confidence
// bands and context excerpts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "import/stored_characters.hpp"

// The bytes operator new hands out while counting is on, for the test that
// bounds what collecting excerpts for many characters allocates.
namespace {
// Switched on only around the call being measured, so that setup and the test framework's own
// allocations stay out of the total. While it is on, allocations from all threads count, hence the
// atomics.
std::atomic<bool> counting_allocations{false};
std::atomic<size_t> allocated_bytes{0};
}  // namespace

// Replaces the allocator for the whole test program, not just this file. The default array form
// calls this one, so arrays are counted too.
void* operator new(std::size_t size) {
    if (counting_allocations.load(std::memory_order_relaxed)) allocated_bytes += size;
    // operator new must not return null, yet malloc(0) may, so a request for zero bytes asks for
    // one.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete have to hand it
// to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace pelmora::import {
namespace {

using parser::ParsedCharacterSheet;

// A name matches a sheet when they share a whole word, and the order of the sheets decides between
// several. "John Doe" therefore finds "John Smith", although a sheet with exactly that name
// follows.
TEST(ImportCharacters, FindMatchingSheet) {
    const std::vector<ParsedCharacterSheet> sheets = {
        {"John Smith", std::nullopt, std::nullopt},
        {"John Doe", std::nullopt, std::nullopt},
        {"Anna Berg", std::nullopt, std::nullopt},
        {"élise", std::nullopt, std::nullopt},
    };
    struct Case {
        const char* name;
        const char* expected;  // nullptr: no sheet
    };
    const Case cases[] = {
        {"Anna", "Anna Berg"},
        {"ANNA", "Anna Berg"},          // ASCII letters fold
        {"John Doe", "John Smith"},     // the first sheet sharing a word wins
        {"Élise", nullptr},             // only ASCII letters fold
        {"Berg", "Anna Berg"},
        {"Bob", nullptr},
    };
    for (const auto& row : cases) {
        const auto* sheet = find_matching_sheet(sheets, row.name);
        if (row.expected) {
            ASSERT_NE(sheet, nullptr) << row.name;
            EXPECT_EQ(sheet->name, row.expected) << row.name;
        } else {
            EXPECT_EQ(sheet, nullptr) << row.name;
        }
    }
}

TEST(ImportCharacters, MergeAliases) {
    struct Case {
        std::optional<std::string> existing;
        std::vector<std::string> added;
        std::optional<std::string> expected;
    };
    // Existing aliases are split at commas and trimmed, and empty pieces are kept: "Bob," becomes
    // "Bob" and "", joined again as "Bob, ". An added name is dropped if it equals one already in
    // the list apart from case, including one added just before it, as with "Al" and "al".
    const Case cases[] = {
        {"Jim, jimmy", {"JIMMY", "James"}, "Jim, jimmy, James"},
        {"Bob,", {"Rob"}, "Bob, , Rob"},
        {"Bob,", {}, "Bob, "},
        {std::nullopt, {}, std::nullopt},
        {std::nullopt, {"Al", "al"}, "Al"},
        {"  Jo  ,Joe ", {"jo"}, "Jo, Joe"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(merge_aliases(row.existing, row.added), row.expected) << row.existing.value_or("(none)");
    }
}

TEST(ImportCharacters, ConfidenceBands) {
    struct Case {
        const char* name;
        bool sheet;
        uint32_t dialogue;
        size_t scenes;
        uint32_t mentions;
        double expected;
        // Twelve scenes keep the allowance for very short manuscripts out of play; only rows that
        // set their own number test it.
        size_t manuscript_scenes = 12;
    };
    // The steps are 0.5 for a sheet, 0.25 for dialogue, 0.15 for two scenes and 0.05 for five
    // mentions, with 0.2 more for three lines in four scenes. All together make 1.15, capped at
    // 1.0. The only scene of a letter counts as two, so nine mentions there give 0.15 + 0.05 =
    // 0.2.
    const Case cases[] = {
        {"one scene, no dialogue: not stored", false, 0, 1, 4, 0.0},
        {"many mentions alone: not stored", false, 0, 1, 5, 0.05},
        {"one dialogue line: pending", false, 1, 1, 2, 0.25},
        {"two scenes: pending", false, 0, 2, 2, 0.15},
        {"three dialogue lines in four scenes: confirmed", false, 3, 4, 4, 0.6},
        {"everything: capped", true, 3, 4, 9, 1.0},
        {"sheet alone", true, 0, 1, 1, 0.5},
        {"the only scene of a letter counts as two: pending", false, 0, 1, 9, 0.2, 1},
        {"one of two scenes is still one", false, 0, 1, 9, 0.05, 2},
        {"ten mentions in one scene count as two scenes: pending", false, 0, 1, 10, 0.2, 2},
    };
    for (const auto& row : cases) {
        // This comparison forgives tiny rounding differences. The threshold check after the loop
        // does not, which is why it is made separately.
        EXPECT_DOUBLE_EQ(
            character_confidence(row.sheet, row.dialogue, row.scenes, row.mentions, row.manuscript_scenes),
            row.expected)
            << row.name;
    }
    // Summed in this order the four steps give exactly the confirmation threshold.
    EXPECT_GE(character_confidence(false, 3, 4, 4, 12), kConfirmThreshold);
}

TEST(ImportCharacters, ContextSnippets) {
    extractor::ExtractedCharacter anna;
    anna.canonical_name = "Anna";
    // Scene s2 also contains the name but is not listed here, so it must contribute no excerpt.
    anna.scene_ids = {"s1", "s3"};
    const std::string long_text = std::string(60, 'x') + " Anna " + std::string(60, 'y');
    const std::vector<extractor::SceneInput> scenes = {
        {"s1", "Anna left. anna came back. ANNA sang. Anna slept. Anna woke."},
        {"s2", "Anna is not in this scene's links."},
        {"s3", long_text},
    };
    auto snippets = collect_context_snippets(scenes, anna);
    ASSERT_EQ(snippets.size(), 3u);
    // At most two from the first scene; the first window starts at the text's start.
    EXPECT_TRUE(snippets[0].starts_with("Anna left.")) << snippets[0];
    EXPECT_EQ(snippets[2], std::string(39, 'x') + " Anna " + std::string(39, 'y'));  // 40 bytes either side, trimmed
    EXPECT_EQ(snippets_to_json({"a \"quoted\" é"}), R"(["a \"quoted\" é"])");
}

// Two scenes that each name two thousand characters: every scene is
// lower-cased once for all of them, so what the search allocates stays a
// small multiple of the text, not the text times the number of characters.
TEST(ImportCharacters, ContextSnippetsOfManyCharactersCostEachSceneOneLowerCasing) {
    constexpr size_t kCharacters = 2000;
    std::vector<extractor::ExtractedCharacter> characters(kCharacters);
    std::string first_scene, second_scene;
    for (size_t index = 0; index < kCharacters; ++index) {
        std::string name = "Q";
        // Writes the index as five base-26 letters, lowest digit first: 27 becomes "Qbbaaa". Five
        // letters are far more than 2000 names need, so all are distinct, and their equal length
        // means none is the start of another.
        for (size_t digits = index, place = 0; place < 5; ++place, digits /= 26) name += char('a' + digits % 26);
        characters[index].canonical_name = name;
        characters[index].scene_ids = {"s1", "s2"};
        first_scene += "then met " + name + ", ";
        // Prepending puts the names in reverse order here, so the two scenes do not list them in
        // the same sequence.
        second_scene = "and " + name + " left, " + second_scene;
    }
    const std::vector<extractor::SceneInput> scenes = {{"s1", first_scene}, {"s2", second_scene}};
    std::vector<const extractor::ExtractedCharacter*> wanted;
    for (const auto& character : characters) wanted.push_back(&character);

    // The total is cleared before counting starts, and counting stops before the assertions below
    // can allocate.
    allocated_bytes = 0;
    counting_allocations = true;
    const auto snippets = collect_context_snippets(scenes, wanted);
    counting_allocations = false;

    ASSERT_EQ(snippets.size(), kCharacters);
    for (size_t index = 0; index < kCharacters; ++index) {
        ASSERT_EQ(snippets[index].size(), 2u) << characters[index].canonical_name;
        EXPECT_NE(snippets[index][0].find("met " + characters[index].canonical_name + ","), std::string::npos);
        EXPECT_NE(snippets[index][1].find("and " + characters[index].canonical_name + " left"), std::string::npos);
    }
    const size_t text_bytes = first_scene.size() + second_scene.size();
    // Each scene holds 17 bytes per name, 68,000 bytes in all, so the limit is about 13.6 million.
    // Lower-casing both scenes once per character would take about 136 million, ten times as much.
    EXPECT_LT(allocated_bytes, 200 * text_bytes);
}

TEST(ImportCharacters, SnippetWindowsFollowTheOriginalTextWhenLowerCasingChangesLength) {
    extractor::ExtractedCharacter name;
    name.canonical_name = "İlker";  // lower-cases to one byte more
    name.scene_ids = {"s1"};
    // Each İ takes two bytes and its lower-case form three. The name starts at byte 9 here but at
    // byte 13 in the lower-cased text, so a match position has to be mapped back before the window
    // is cut.
    const std::string text = "İİİİ İlker waited. " + std::string(50, 'z');
    auto snippets = collect_context_snippets({{"s1", text}}, name);
    ASSERT_EQ(snippets.size(), 1u);
    EXPECT_NE(snippets[0].find("İlker waited."), std::string::npos) << snippets[0];
    EXPECT_TRUE(snippets[0].starts_with("İİİİ")) << snippets[0];
}

}  // namespace
}  // namespace pelmora::import
