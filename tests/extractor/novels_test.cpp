// Real novels: the cast a writer reviews after importing a published novel,
// compared with a reader's list of its characters. The novels and the lists
// live outside the project (../shared/novels); without them the tests say
// they skipped.
//
// Three kinds of list: NAME.character_info.csv (every speaking character, its
// names and a category: major, intermediate or minor), characters.json (the
// words a reader names first, each counted as major), and, for The Sign of
// the Four, whose words name several people ("Sholto", "Morstan", "Smith"),
// a reader's list written out below.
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
#include "support/novels_folder.hpp"

namespace pelmora::extractor {
namespace {

namespace fs = std::filesystem;

// ---- the reader's lists -------------------------------------------------------

struct ListedCharacter {
    std::vector<std::string> names;  // main name first, then its aliases
    bool expected = false;           // major or intermediate
    char sex = 'X';                  // 'M', 'F' or 'X' (not given)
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

// Rows of an annotation that name one person twice (a minor row with a
// surname beside the full row, or an alias kept as a row of its own): the
// second row's names go to the first.
struct SamePerson {
    std::string_view novel;
    std::string_view row;
    std::string_view duplicate;
};
constexpr SamePerson kSamePerson[] = {
    {"HardTimes.docx", "Josiah Bounderby", "Bounderby"},
    {"HardTimes.docx", "Mr. E. W. B. Childers", "Childers"},
    {"HardTimes.docx", "Mr. James Harthouse", "Harthouse"},
    {"HardTimes.docx", "Young Thomas", "Mr. Tom"},
    {"TheAgeOfInnocence.docx", "Newland Archer", "Mr. Archer"},
    {"TheAgeOfInnocence.docx", "Mrs. Manson Mingott", "Catherine"},
    {"TheAgeOfInnocence.docx", "Mrs. Lemuel Struthers", "Mrs. Struthers"},
    {"TheAgeOfInnocence.docx", "The Marchioness", "The Marchioness Manson"},
};

void fold_rows_of_one_person(ReaderList& list) {
    for (const SamePerson& same : kSamePerson) {
        if (same.novel != list.novel) continue;
        auto named = [&](std::string_view name) {
            return std::find_if(list.characters.begin(), list.characters.end(),
                                [&](const ListedCharacter& character) { return character.names.front() == name; });
        };
        const auto row = named(same.row);
        const auto duplicate = named(same.duplicate);
        if (row == list.characters.end() || duplicate == list.characters.end()) continue;
        row->names.insert(row->names.end(), duplicate->names.begin(), duplicate->names.end());
        row->expected = row->expected || duplicate->expected;
        list.characters.erase(duplicate);
    }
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
        if (fields[3] == "M" || fields[3] == "F") character.sex = fields[3][0];
        list.characters.push_back(std::move(character));
    }
    fold_rows_of_one_person(list);
    return list;
}

// The Sign of the Four as a reader lists it: the people behind the words of
// characters.json, each with the names the text gives them, and those around
// them. "Mr. Sholto" is either brother, so it is no one's.
ReaderList sign_of_the_four() {
    auto person = [](std::vector<std::string> names, char sex, bool expected) {
        return ListedCharacter{std::move(names), expected, sex};
    };
    return ReaderList{
        "sign-of-the-four.docx",
        {
            person({"Sherlock Holmes", "Holmes", "Mr. Sherlock Holmes", "Mr. Holmes", "Sherlock"}, 'M', true),
            person({"Dr. Watson", "Watson", "Doctor Watson"}, 'M', true),
            person({"Mary Morstan", "Miss Morstan", "Miss Mary Morstan", "Mary"}, 'F', true),
            person({"Captain Morstan", "Captain Arthur Morstan", "Arthur Morstan"}, 'M', true),
            person({"Thaddeus Sholto", "Mr. Thaddeus Sholto", "Mr. Thaddeus", "Thaddeus"}, 'M', true),
            person({"Bartholomew Sholto", "Mr. Bartholomew Sholto", "Bartholomew"}, 'M', true),
            person({"Major Sholto", "Major John Sholto", "John Sholto", "Sholto"}, 'M', true),
            person({"Jonathan Small", "Small", "Jonathan"}, 'M', true),
            person({"Athelney Jones", "Mr. Athelney Jones", "Jones", "Mr. Jones"}, 'M', true),
            person({"Mordecai Smith", "Mr. Mordecai Smith", "Smith", "Mr. Smith"}, 'M', true),
            person({"Tonga"}, 'M', true),
            person({"Mrs. Smith"}, 'F', false),
            person({"Jim"}, 'M', false),
            person({"Mrs. Cecil Forrester", "Mrs. Forrester"}, 'F', false),
            person({"Mrs. Hudson"}, 'F', false),
            person({"Mrs. Bernstone"}, 'F', false),
            person({"Toby"}, 'X', false),
            person({"McMurdo"}, 'M', false),
            person({"Lal Rao"}, 'M', false),
            person({"Lal Chowdar"}, 'M', false),
            person({"Mr. Sherman", "Sherman"}, 'M', false),
            person({"Wiggins"}, 'M', false),
            person({"Mahomet Singh"}, 'M', false),
            person({"Abdullah Khan", "Abdullah"}, 'M', false),
            person({"Dost Akbar", "Akbar"}, 'M', false),
            person({"Achmet"}, 'M', false),
            person({"Abel White", "Mr. Abel White"}, 'M', false),
            person({"Dr. Somerton"}, 'M', false),
            person({"Williams"}, 'M', false),
        },
        false};
}

std::vector<ReaderList> reader_lists() {
    std::vector<ReaderList> lists;
    const fs::path folder = testing::novels_folder();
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
            if (novel == sign_of_the_four().novel) {
                lists.push_back(sign_of_the_four());
                continue;
            }
            ReaderList list{novel, {}, true};
            for (const std::string word : words) list.characters.push_back({{word}, true, 'X'});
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
struct ReaderTitle {
    std::set<std::string> words;
    char sex;  // 'M', 'F', or 'X' for either
};
const std::vector<ReaderTitle> kTitles = {
    {{"mr", "mister"}, 'M'}, {{"mrs"}, 'F'}, {{"miss"}, 'F'}, {{"ms"}, 'F'}, {{"master"}, 'M'},
    {{"dr", "doctor"}, 'X'}, {{"professor", "prof"}, 'X'}, {{"comrade"}, 'X'}, {{"inspector"}, 'X'},
    {{"colonel"}, 'X'}, {{"captain"}, 'X'}, {{"count"}, 'M'}, {{"countess"}, 'F'}, {{"lady"}, 'F'},
    {{"lord"}, 'M'}, {{"sir"}, 'M'}, {{"m", "monsieur"}, 'M'}, {{"mme", "madame"}, 'F'}, {{"signor"}, 'M'},
    {{"marchioness"}, 'F'}, {{"president"}, 'X'}};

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
                                            [&](const auto& row) { return row.words.contains(word); });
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
// "Miss Miller"), and so is a title of the other sex ("Miss Gradgrind" is not
// the father listed as "Gradgrind").
Match match_names(const std::string& found, const std::string& listed, char listed_sex) {
    const NameForm a = name_form(found);
    const NameForm b = name_form(listed);
    if (a.words.empty() || a.words != b.words) return Match::None;
    for (const NameForm* form : {&a, &b}) {
        const char title_sex = form->title < 0 ? 'X' : kTitles[form->title].sex;
        if (title_sex != 'X' && listed_sex != 'X' && title_sex != listed_sex) return Match::None;
    }
    if (a.title == b.title) return Match::Exact;
    return a.title < 0 || b.title < 0 ? Match::TitledOrUntitled : Match::None;
}

// For a list of words: the name holds the word.
bool names_word(const std::string& name, const std::string& word) {
    const auto words = words_of(name);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The listed character a name matches: an exact match before a titled or
// untitled one, a major or intermediate character before a minor one. With
// `exact_for_one_word`, a single word must match exactly: a bare surname
// matches any titled name of it ("Blackpool" and "Mrs. Blackpool"), and says
// nothing about which of them it is.
std::optional<std::size_t> character_named(const std::string& name, const ReaderList& list,
                                           bool exact_for_one_word = false) {
    std::optional<std::size_t> best;
    std::pair<Match, bool> best_rank{Match::None, false};
    for (std::size_t index = 0; index < list.characters.size(); ++index) {
        const ListedCharacter& character = list.characters[index];
        Match match = Match::None;
        for (const auto& listed : character.names) {
            match = std::max(match, list.words_only ? (names_word(name, listed) ? Match::Exact : Match::None)
                                                    : match_names(name, listed, character.sex));
        }
        if (exact_for_one_word && match != Match::Exact && words_of(name).size() == 1) match = Match::None;
        const std::pair<Match, bool> rank{match, character.expected};
        if (match != Match::None && rank > best_rank) {
            best = index;
            best_rank = rank;
        }
    }
    return best;
}

bool is_capital(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// Whole-word occurrences of `name` in `text`, as written; with `standalone`,
// only those that are no part of a longer capitalised name ("Welland" in
// "Mrs. Welland", "Sunday" in "President Sunday") and no description ("the
// Dodger").
std::size_t occurrences(const std::string& text, const std::string& name, bool standalone = false) {
    std::size_t count = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + name.size();
        const bool ends = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (!starts || !ends) continue;
        if (standalone) {
            if (end + 1 < text.size() && text[end] == ' ' && is_capital(text[end + 1])) continue;
            if (at >= 2 && text[at - 1] == ' ') {
                const std::size_t word_begin = text.find_last_of(" \n", at - 2);
                const std::size_t first = word_begin == std::string::npos ? 0 : word_begin + 1;
                if (first < at - 1 && is_capital(text[first])) continue;
                if (ascii_lower(text.substr(first, at - 1 - first)) == "the") continue;
            }
        }
        ++count;
    }
    return count;
}

// The listed character an entry stands for: the one its most written name
// (on its own, not inside a longer name) matches, or else the one its
// canonical name matches, or else its aliases in order. None when no name of
// the entry matches anyone.
std::optional<std::size_t> listed_character_of(const ExtractedCharacter& entry, const ReaderList& list,
                                               const std::string& text) {
    std::vector<std::string> names = {entry.canonical_name};
    names.insert(names.end(), entry.aliases.begin(), entry.aliases.end());
    std::size_t most = 0;
    const std::string* most_written = nullptr;
    for (const auto& name : names) {
        const std::size_t written = occurrences(text, name, true);
        if (!most_written || written > most) {
            most_written = &name;
            most = written;
        }
    }
    if (auto named = character_named(*most_written, list)) return named;
    for (const auto& name : names) {
        if (auto named = character_named(name, list)) return named;
    }
    return std::nullopt;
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

// A character is found only by an entry that stands for them and carries a
// fair share of what the text names them: at least a quarter as many
// mentions as their most written name has occurrences on its own. A stray
// alias under someone else ("Miss Welland" under "Augusta Welland") or a
// rare form beside the name the text uses ("President Sunday", 6 mentions,
// beside "Sunday" on its own 90 times) finds no one.
bool carries_a_fair_share(const ExtractedCharacter& entry, const ListedCharacter& character, const std::string& text) {
    std::size_t most_written = 0;
    for (const auto& name : character.names) {
        if (name_form(name).words.empty()) continue;  // a bare title ("Professor")
        most_written = std::max(most_written, occurrences(text, name, true));
    }
    return 4 * static_cast<std::size_t>(entry.mentions) >= most_written;
}

// ---- the figures ---------------------------------------------------------------

struct CastFigures {
    std::size_t expected = 0;          // named major and intermediate characters
    std::size_t window = 0;            // the first 3 × expected entries (fewer when the cast is shorter)
    std::size_t expected_found = 0;    // of `expected`, found by an entry of their own in the window
    std::size_t unlisted = 0;          // entries in the window that name no listed character
    std::size_t listed = 0;            // every listed character
    std::size_t split = 0;             // of `listed`, named by two or more entries of the window
    std::size_t merged = 0;            // entries of the whole cast whose names name two listed characters
    std::string missing;               // expected characters not in the window
    std::string unlisted_names;
    std::string split_names;
    std::string merged_names;
};

// The listed characters an entry's names name, each name on its own.
std::set<std::size_t> characters_named_by(const ExtractedCharacter& entry, const ReaderList& list) {
    std::set<std::size_t> named;
    if (auto character = character_named(entry.canonical_name, list, true)) named.insert(*character);
    for (const auto& alias : entry.aliases) {
        if (auto character = character_named(alias, list, true)) named.insert(*character);
    }
    return named;
}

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
        const auto named = listed_character_of(cast[index], list, text);
        if (named && carries_a_fair_share(cast[index], list.characters[*named], text)) named_in_window.insert(*named);
        const std::string label = cast[index].canonical_name + " (" + std::to_string(cast[index].mentions) + ")";
        if (named) {
            entries_of[*named].push_back(label);
        } else {
            ++figures.unlisted;
            figures.unlisted_names += label + "; ";
        }
    }
    for (const ExtractedCharacter& entry : cast) {
        const std::set<std::size_t> named = characters_named_by(entry, list);
        if (named.size() < 2) continue;
        ++figures.merged;
        figures.merged_names += entry.canonical_name + ":";
        for (std::size_t index : named) figures.merged_names += " " + list.characters[index].names.front() + ",";
        figures.merged_names += "; ";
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

// The aims: every major and intermediate character among the first entries,
// no entry holding two listed characters, at most 10% of the first entries
// naming no listed character, at most 5% of the listed characters split over
// two entries or more. Where a novel misses an aim its ceiling lies below the
// figure it reached before the cast's last changes, and the comment says what
// is left. A list of words (characters.json) names a few characters only,
// and one word may be several people: for those only the first two aims
// hold.
struct Ceilings {
    std::string_view novel;
    double unlisted_percent;
    double split_percent;
};

constexpr Ceilings kCeilings[] = {
    // The heroine's father, named five times, never speaks: one entry of nine.
    {"DaisyMiller.docx", 11.2, 5.0},
    // Unlisted: Sleary's lisped "Thquire" (a call), "Miss Gradgrind" (Louisa,
    // listed under other names), "Jack", "Thleary", the late "Mr. Sparsit",
    // "Old Stephen", Mrs. M'Choakumchild. Split: nicknames, a lisp and a
    // married name ("Sissy", "Thethilia", "Jem", "Cupid", "Loo", "Mrs.
    // Bounderby"), and the father under the forms that his son's "Tom" and
    // his "George" leave apart ("Mr. Gradgrind", "Tom Gradgrind", "Mr. Thomas
    // Gradgrind").
    {"HardTimes.docx", 20.0, 17.0},
    // Unlisted: people named under another name or not speaking (Jem Spyers,
    // "Mr. William Sikes", "Master Charles Bates", "Mr. John Dawkins", Mr.
    // Corney, Tom White, Ned, Susan), the dog "Bull's-eye", a misprint ("Mr.
    // Browlow"). Split: false names and nicknames ("Mr. Bolter", "Edward
    // Leeford", "Bet", "Nolly", and "Nance", kept since a call shows a
    // person, a pet form of "Miss Nancy" but with no pronoun to show her a
    // woman), a married name ("Mrs. Bumble").
    {"OliverTwist.docx", 19.7, 6.4},
    // Unlisted: Mrs. Carfry. Split: married names ("Mrs. Welland" beside
    // "Mamma", "Mrs. van der Luyden" beside "Louisa van der Luyden", "Granny
    // Mingott", "Lovell Mingott"), and "Mr. van der Luyden", named far more
    // often than "Mr. Henry van der Luyden".
    {"TheAgeOfInnocence.docx", 4.0, 8.2},
    // Unlisted: places, a wine and people named in passing ("Victoria",
    // "Burgundy", "England", "by George", "Byron", "Dover", "Memnon",
    // "Republic"). Split: a code name ("Tuesday" beside "Gogol") and "Comrade
    // Syme" beside "Mr. Gabriel Syme".
    {"TheManWhoWasThursday.docx", 40.0, 7.2},
    // Unlisted: places, a regiment and an author ("Bombay Infantry",
    // "Winwood Reade", "Astrakhan", "Greenwich", "Lambeth"). Split: the
    // Major's "Sholto", a surname three men share, and "Mr. Sholto", either
    // brother.
    {"sign-of-the-four.docx", 16.5, 5.0},
};

TEST(Novels, TheCastHoldsTheReadersCharactersOncePerPersonWithFewOthers) {
    const auto lists = reader_lists();
    if (lists.empty()) GTEST_SKIP() << "no novels at " << testing::novels_folder().string();
    for (const ReaderList& list : lists) {
        SCOPED_TRACE(list.novel);
        const ImportedNovel novel = import_novel(testing::novels_folder() / list.novel);
        const auto& cast = novel.cast;
        const CastFigures figures = measure(cast, list, novel.text);
        const double unlisted = percent(figures.unlisted, figures.window);
        const double split = percent(figures.split, figures.listed);
        std::cout << list.novel << ": " << figures.expected_found << "/" << figures.expected
                  << " major and intermediate within the first " << figures.window << "; " << unlisted
                  << "% of those unlisted; " << split << "% of " << figures.listed << " listed split; "
                  << figures.merged << " entries holding two\n";
        const std::string details = "missing: " + figures.missing + "\nunlisted: " + figures.unlisted_names +
                                    "\nsplit: " + figures.split_names + "\nmerged: " + figures.merged_names +
                                    "\nfirst: " + top_list(cast, 20);
        EXPECT_GT(figures.expected, 0u);
        EXPECT_EQ(figures.expected_found, figures.expected) << details;
        EXPECT_EQ(figures.merged, 0u) << details;
        if (list.words_only) continue;
        const auto ceilings = std::find_if(std::begin(kCeilings), std::end(kCeilings),
                                           [&](const Ceilings& row) { return row.novel == list.novel; });
        const double unlisted_ceiling = ceilings == std::end(kCeilings) ? 10.0 : ceilings->unlisted_percent;
        const double split_ceiling = ceilings == std::end(kCeilings) ? 5.0 : ceilings->split_percent;
        EXPECT_LE(unlisted, unlisted_ceiling) << details;
        EXPECT_LE(split, split_ceiling) << details;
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
    if (lists.empty()) GTEST_SKIP() << "no novels at " << testing::novels_folder().string();
    for (const ReaderList& list : lists) {
        SCOPED_TRACE(list.novel);
        for (const auto& character : import_novel(testing::novels_folder() / list.novel).cast) {
            if (character.mentions < 3) continue;
            EXPECT_FALSE(made_of_never_characters(character.canonical_name))
                << character.canonical_name << " (" << character.mentions << ")";
        }
    }
}

}  // namespace
}  // namespace pelmora::extractor
