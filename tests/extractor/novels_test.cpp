// Real novels: the characters a reader names first must be among the first
// characters found, and no frequent "character" may be a function word or a
// bare title. The novels and the reader's lists live outside the project
// (../shared/novels); without them the test says it skipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "extractor/extract.hpp"
#include "extractor/language_detection.hpp"
#include "parser/parser.hpp"

namespace pelmora::extractor {
namespace {

namespace fs = std::filesystem;

fs::path novels_folder() { return fs::path(PELMORA_SOURCE_DIR) / ".." / "shared" / "novels"; }

// Words a reader never takes for a character, written out here rather than
// taken from the extractor's own tables.
const std::set<std::string> kNeverCharacters = {
    "The", "And", "But", "She", "You", "They", "Well", "How", "What", "Very", "There", "This", "That", "Dear",
    "Poor", "Here", "Then", "When", "Why", "Who", "Now", "His", "Her", "Its", "Our", "Your", "Their", "These",
    "Those", "Yet", "For", "Not", "With", "From", "After", "Mr", "Mr.", "Mrs", "Mrs.", "Miss", "Sir", "Lady",
    "Lord", "Colonel", "Captain", "Doctor", "Dr", "Dr.", "Major", "Madam"};

std::vector<std::string> words_of(const std::string& name) {
    std::istringstream stream(name);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool made_of_never_characters(const std::string& name) {
    const auto words = words_of(name);
    return std::all_of(words.begin(), words.end(), [](const std::string& word) { return kNeverCharacters.contains(word); });
}

bool names_word(const ExtractedCharacter& character, const std::string& word) {
    std::vector<std::string> names = character.aliases;
    names.push_back(character.canonical_name);
    for (const auto& name : names) {
        const auto words = words_of(name);
        if (std::find(words.begin(), words.end(), word) != words.end()) return true;
    }
    return false;
}

std::string top_list(const std::vector<ExtractedCharacter>& characters, std::size_t count) {
    std::string list;
    for (std::size_t index = 0; index < std::min(count, characters.size()); ++index) {
        list += characters[index].canonical_name + " (" + std::to_string(characters[index].mentions) + ") ";
    }
    return list;
}

TEST(Novels, TheCharactersAReaderNamesComeFirst) {
    const fs::path folder = novels_folder();
    std::ifstream list_file(folder / "characters.json");
    if (!list_file) GTEST_SKIP() << "no novels at " << folder.string();
    const auto lists = nlohmann::json::parse(list_file);

    for (const auto& [file, reader_names] : lists.items()) {
        SCOPED_TRACE(file);
        const auto parsed = parser::parse((folder / file).string());
        ASSERT_TRUE(parsed) << parsed.error().message;
        std::vector<SceneInput> scenes;
        for (std::size_t index = 0; index < parsed->scenes.size(); ++index) {
            scenes.push_back({"s" + std::to_string(index), parsed->scenes[index].content});
        }
        const auto characters = extract(scenes, detect_language(parsed->full_text));
        const std::string found = top_list(characters, 15);

        const std::size_t window = std::min(characters.size(), 3 * reader_names.size());
        const std::vector<ExtractedCharacter> first(characters.begin(), characters.begin() + window);
        for (const std::string word : reader_names) {
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const auto& c) { return names_word(c, word); }))
                << word << " is not among the first " << window << ": " << found;
        }
        for (const auto& character : characters) {
            if (character.mentions < 3) continue;
            EXPECT_FALSE(made_of_never_characters(character.canonical_name))
                << character.canonical_name << " (" << character.mentions << ")";
        }
        std::cout << file << ": " << found << "\n";
    }
}

}  // namespace
}  // namespace pelmora::extractor
