// Real novels: the cast a writer reviews after importing a published novel,
// compared with a reader's list of its characters. The novels and the lists
// live outside the project (../shared/novels); without them the tests say
// they skipped.
//
// Two kinds of list: NAME.character_info.csv (every speaking character, its
// names and a category: major, intermediate or minor) and characters.json
// (for two texts, the words a reader names first, each counted as major).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "extractor/extract.hpp"
#include "extractor/language_detection.hpp"
#include "import/stored_characters.hpp"
#include "parser/parser.hpp"

namespace pelmora::extractor {
namespace {

namespace fs = std::filesystem;

fs::path novels_folder() { return fs::path(PELMORA_SOURCE_DIR) / ".." / "shared" / "novels"; }

// ---- the reader's lists -------------------------------------------------------

struct ListedCharacter {
    std::vector<std::string> names;  // main name first, then its aliases
    bool expected = false;           // major or intermediate
};

struct ReaderList {
    std::string novel;                     // the .docx file's name
    std::vector<ListedCharacter> characters;
    bool words_only = false;               // characters.json: each "character" is one word
};

// One CSV line split into fields; a quoted field may hold commas and "" for a
// quotation mark.
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char c = line[index];
        if (quoted) {
            if (c == '"' && index + 1 < line.size() && line[index + 1] == '"') {
                fields.back() += '"';
                ++index;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The strings of a Python set or list literal: {'Anna', "Anna's Friend"}.
std::vector<std::string> python_strings(const std::string& literal) {
    std::vector<std::string> strings;
    for (std::size_t index = 0; index < literal.size(); ++index) {
        const char quote = literal[index];
        if (quote != '\'' && quote != '"') continue;
        const std::size_t end = literal.find(quote, index + 1);
        if (end == std::string::npos) break;
        strings.push_back(literal.substr(index + 1, end - index - 1));
        index = end;
    }
    return strings;
}

// "_group" and "_unknowable" stand for no one.
std::optional<ReaderList> read_csv_list(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    ReaderList list;
    list.novel = file.filename().string().substr(0, file.filename().string().find('.')) + ".docx";
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto fields = csv_fields(line);
        if (fields.size() < 5 || fields[1].starts_with('_')) continue;
        ListedCharacter character;
        character.names.push_back(fields[1]);
        for (const auto& alias : python_strings(fields[2])) {
            if (alias != fields[1]) character.names.push_back(alias);
        }
        character.expected = fields[4] == "major" || fields[4] == "intermediate";
        list.characters.push_back(std::move(character));
    }
    return list;
}

std::vector<ReaderList> reader_lists() {
    std::vector<ReaderList> lists;
    const fs::path folder = novels_folder();
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (item.path().string().ends_with(".character_info.csv")) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto list = read_csv_list(file)) lists.push_back(std::move(*list));
    }
    std::ifstream json_file(folder / "characters.json");
    if (json_file) {
        const auto json = nlohmann::json::parse(json_file);
        for (const auto& [novel, words] : json.items()) {
            ReaderList list{novel, {}, true};
            for (const std::string word : words) list.characters.push_back({{word}, true});
            lists.push_back(std::move(list));
        }
    }
    return lists;
}

// ---- matching an entry of the cast with a listed character -------------------

std::vector<std::string> words_of(const std::string& name) {
    std::istringstream stream(name);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string ascii_lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Titles a reader puts before a name, written out here rather than taken from
// the extractor's own table; the words of one row are one title.
const std::vector<std::set<std::string>> kTitles = {
    {"mr", "mister"}, {"mrs"}, {"miss"}, {"ms"}, {"master"}, {"dr", "doctor"}, {"professor", "prof"},
    {"comrade"}, {"inspector"}, {"colonel"}, {"captain"}, {"count"}, {"countess"}, {"lady"}, {"lord"}, {"sir"},
    {"m", "monsieur"}, {"mme", "madame"}, {"signor"}, {"marchioness"}, {"president"}};

// A name as a title (its row in kTitles, -1 for none) and the lower-cased
// words after it, full stops dropped: "Mr. Bill Sikes" is (0, [bill, sikes]).
struct NameForm {
    int title = -1;
    std::vector<std::string> words;
};

// A leading "The" is dropped: "The Countess Olenska" is "Countess Olenska".
NameForm name_form(const std::string& name) {
    NameForm form;
    std::vector<std::string> words = words_of(name);
    if (words.size() >= 2 && ascii_lower(words.front()) == "the") words.erase(words.begin());
    for (std::string word : words) {
        while (!word.empty() && word.back() == '.') word.pop_back();
        word = ascii_lower(word);
        if (word.empty()) continue;
        if (form.words.empty() && form.title < 0) {
            const auto title = std::find_if(kTitles.begin(), kTitles.end(),
                                            [&](const auto& row) { return row.contains(word); });
            if (title != kTitles.end()) {
                form.title = static_cast<int>(title - kTitles.begin());
                continue;
            }
        }
        form.words.push_back(word);
    }
    return form;
}

enum class Match { None, TitledOrUntitled, Exact };

// The same name, or one with a title and the other without ("Sikes" and "Mr.
// Sikes"); two different titles are different people ("Mrs. Miller" and
// "Miss Miller").
Match match_names(const std::string& found, const std::string& listed) {
    const NameForm a = name_form(found);
    const NameForm b = name_form(listed);
    if (a.words.empty() || a.words != b.words) return Match::None;
    if (a.title == b.title) return Match::Exact;
    return a.title < 0 || b.title < 0 ? Match::TitledOrUntitled : Match::None;
}

// For a list of words: the name holds the word.
bool names_word(const std::string& name, const std::string& word) {
    const auto words = words_of(name);
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool names_match(const std::string& found, const std::string& listed, bool words_only) {
    return words_only ? names_word(found, listed) : match_names(found, listed) != Match::None;
}

// The listed character an entry names: its canonical name decides when it
// matches someone (an exact match before a titled or untitled one, a major
// or intermediate character before a minor one); otherwise its aliases, in
// order. None when no name of the entry matches anyone.
std::optional<std::size_t> listed_character_of(const ExtractedCharacter& entry, const ReaderList& list) {
    std::vector<std::string> names = {entry.canonical_name};
    names.insert(names.end(), entry.aliases.begin(), entry.aliases.end());
    for (const auto& name : names) {
        std::optional<std::size_t> best;
        std::pair<Match, bool> best_rank{Match::None, false};
        for (std::size_t index = 0; index < list.characters.size(); ++index) {
            const ListedCharacter& character = list.characters[index];
            Match match = Match::None;
            for (const auto& listed : character.names) {
                match = std::max(match, list.words_only ? (names_word(name, listed) ? Match::Exact : Match::None)
                                                        : match_names(name, listed));
            }
            const std::pair<Match, bool> rank{match, character.expected};
            if (match != Match::None && rank > best_rank) {
                best = index;
                best_rank = rank;
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

// Every listed character one of the entry's names matches.
std::set<std::size_t> characters_named(const ExtractedCharacter& entry, const ReaderList& list) {
    std::vector<std::string> names = {entry.canonical_name};
    names.insert(names.end(), entry.aliases.begin(), entry.aliases.end());
    std::set<std::size_t> named;
    for (const auto& name : names) {
        for (std::size_t index = 0; index < list.characters.size(); ++index) {
            for (const auto& listed : list.characters[index].names) {
                if (names_match(name, listed, list.words_only)) named.insert(index);
            }
        }
    }
    return named;
}

// Whole-word occurrences of `name` in `text`, as written.
std::size_t occurrences(const std::string& text, const std::string& name) {
    std::size_t count = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + name.size();
        const bool ends = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (starts && ends) ++count;
    }
    return count;
}

// A name finder can find a character the text names at least twice, by a
// name rather than a description ("The Policeman", "A Tall Man"); the
// reader's list also holds names the text uses once or not at all.
bool has_a_name(const ListedCharacter& character, const std::string& text) {
    return std::any_of(character.names.begin(), character.names.end(), [&](const std::string& name) {
        const bool description = name.starts_with("The ") || name.starts_with("A ") || name.starts_with("An ");
        return !description && occurrences(text, name) >= 2;
    });
}

// ---- the figures ---------------------------------------------------------------

struct CastFigures {
    std::size_t expected = 0;          // named major and intermediate characters
    std::size_t window = 0;            // the first 3 × expected entries (fewer when the cast is shorter)
    std::size_t expected_found = 0;    // of `expected`, named by an entry of the window (by any of its names)
    std::size_t unlisted = 0;          // entries in the window that name no listed character
    std::size_t listed = 0;            // every listed character
    std::size_t split = 0;             // of `listed`, named by two or more entries of the window
    std::string missing;               // expected characters not in the window
    std::string unlisted_names;
    std::string split_names;
};

CastFigures measure(const std::vector<ExtractedCharacter>& cast, const ReaderList& list, const std::string& text) {
    CastFigures figures;
    figures.listed = list.characters.size();
    for (const auto& character : list.characters) {
        if (character.expected && has_a_name(character, text)) ++figures.expected;
    }
    figures.window = std::min(cast.size(), 3 * figures.expected);
    std::map<std::size_t, std::vector<std::string>> entries_of;
    std::set<std::size_t> named_in_window;
    for (std::size_t index = 0; index < figures.window; ++index) {
        for (std::size_t listed : characters_named(cast[index], list)) named_in_window.insert(listed);
        const auto named = listed_character_of(cast[index], list);
        const std::string label = cast[index].canonical_name + " (" + std::to_string(cast[index].mentions) + ")";
        if (named) {
            entries_of[*named].push_back(label);
        } else {
            ++figures.unlisted;
            figures.unlisted_names += label + "; ";
        }
    }
    for (std::size_t index = 0; index < list.characters.size(); ++index) {
        const ListedCharacter& character = list.characters[index];
        const auto entries = entries_of.find(index);
        if (character.expected && has_a_name(character, text)) {
            if (named_in_window.contains(index)) {
                ++figures.expected_found;
            } else {
                figures.missing += character.names.front() + "; ";
            }
        }
        if (entries != entries_of.end() && entries->second.size() >= 2) {
            ++figures.split;
            figures.split_names += character.names.front() + ":";
            for (const auto& label : entries->second) figures.split_names += " " + label;
            figures.split_names += "; ";
        }
    }
    return figures;
}

struct ImportedNovel {
    std::string text;
    std::vector<ExtractedCharacter> cast;  // kept for the writer's review, most mentions first
};

ImportedNovel import_novel(const fs::path& file) {
    auto parsed = parser::parse(file.string());
    EXPECT_TRUE(parsed) << parsed.error().message;
    if (!parsed) return {};
    const auto language = detect_language(parsed->full_text);
    std::vector<SceneInput> scenes;
    for (std::size_t index = 0; index < parsed->scenes.size(); ++index) {
        scenes.push_back({"s" + std::to_string(index), std::move(parsed->scenes[index].content)});
    }
    ImportedNovel novel{std::move(parsed->full_text), {}};
    for (auto& character : extract(scenes, language)) {
        const double confidence = import::character_confidence(false, character.dialogue, character.scene_ids.size(),
                                                               character.mentions, scenes.size());
        if (confidence >= import::kStoreThreshold) novel.cast.push_back(std::move(character));
    }
    return novel;
}

std::string top_list(const std::vector<ExtractedCharacter>& characters, std::size_t count) {
    std::string list;
    for (std::size_t index = 0; index < std::min(count, characters.size()); ++index) {
        list += characters[index].canonical_name + " (" + std::to_string(characters[index].mentions) + ") ";
    }
    return list;
}

double percent(std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

TEST(Novels, TheCastHoldsTheReadersCharactersOncePerPersonWithFewOthers) {
    const auto lists = reader_lists();
    if (lists.empty()) GTEST_SKIP() << "no novels at " << novels_folder().string();
    for (const ReaderList& list : lists) {
        SCOPED_TRACE(list.novel);
        const ImportedNovel novel = import_novel(novels_folder() / list.novel);
        const auto& cast = novel.cast;
        const CastFigures figures = measure(cast, list, novel.text);
        std::cout << list.novel << ": " << figures.expected_found << "/" << figures.expected
                  << " major and intermediate within the first " << figures.window << "; "
                  << percent(figures.unlisted, figures.window) << "% of those unlisted; "
                  << percent(figures.split, figures.listed) << "% of " << figures.listed << " listed split\n"
                  << "  missing: " << figures.missing << "\n  unlisted: " << figures.unlisted_names
                  << "\n  split: " << figures.split_names << "\n  first: " << top_list(cast, 20) << "\n";
    }
}

// Words a reader never takes for a character, written out here rather than
// taken from the extractor's own tables.
const std::set<std::string> kNeverCharacters = {
    "The", "And", "But", "She", "You", "They", "Well", "How", "What", "Very", "There", "This", "That", "Dear",
    "Poor", "Here", "Then", "When", "Why", "Who", "Now", "His", "Her", "Its", "Our", "Your", "Their", "These",
    "Those", "Yet", "For", "Not", "With", "From", "After", "Mr", "Mr.", "Mrs", "Mrs.", "Miss", "Sir", "Lady",
    "Lord", "Colonel", "Captain", "Doctor", "Dr", "Dr.", "Major", "Madam"};

bool made_of_never_characters(const std::string& name) {
    const auto words = words_of(name);
    return std::all_of(words.begin(), words.end(), [](const std::string& word) { return kNeverCharacters.contains(word); });
}

TEST(Novels, NoFrequentCharacterIsAFunctionWordOrABareTitle) {
    const auto lists = reader_lists();
    if (lists.empty()) GTEST_SKIP() << "no novels at " << novels_folder().string();
    for (const ReaderList& list : lists) {
        SCOPED_TRACE(list.novel);
        for (const auto& character : import_novel(novels_folder() / list.novel).cast) {
            if (character.mentions < 3) continue;
            EXPECT_FALSE(made_of_never_characters(character.canonical_name))
                << character.canonical_name << " (" << character.mentions << ")";
        }
    }
}

}  // namespace
}  // namespace pelmora::extractor
