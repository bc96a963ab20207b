// What one scene contributes: the mention pass (previous character, word
// before the name, stop names) and the dialogue pass (speech verbs at the
// start of a line), counted together as the extractor does.
#include <map>

#include <gtest/gtest.h>

#include "extractor/dialogue_pass.hpp"
#include "extractor/mention_pass.hpp"

namespace pelmora::extractor {
namespace {

using Counts = std::map<std::string, std::pair<uint32_t, uint32_t>>;  // name -> (mentions, dialogue)

// With `language` the tables of that language alone, without it those of all.
Counts count_scene(const std::string& text, std::optional<std::string_view> language = std::nullopt) {
    // Both passes add to this one tally, so a name found by each of them ends up with the sum. For
    // "He paused,\nAnna said no." the mention pass adds one mention after the comma, and the
    // dialogue pass adds one mention and one dialogue, which gives {2, 1}.
    SceneTally tally;
    // Both passes must get the same tables. With different ones a word could be a name to one pass
    // and an article or stop word to the other.
    count_mentions(text, language_tables(language), tally);
    count_dialogue_attributions(text, language_tables(language), tally);
    Counts counts;
    // The entries are copied into an ordered map with owned strings, so the result outlives the
    // tally and compares with the expected map whatever order the tally has.
    for (const auto& [name, name_counts] : tally) {
        // A name that was not counted only showed where it stands.
        if (name_counts.mentions > 0) counts[std::string(name)] = {name_counts.mentions, name_counts.dialogue};
    }
    return counts;
}

// A row without a language, so its text is judged by the tables of all languages together.
struct SceneCase {
    const char* label;
    std::string text;
    // The whole result, not a selection. An empty map says that no name may be counted, and a name
    // counted beyond those listed fails the row.
    Counts expected;
};

void run_cases(const std::vector<SceneCase>& cases) {
    // EXPECT_EQ lets the loop go on after a failure, so one run reports each row that is wrong, by
    // its label.
    for (const auto& row : cases) EXPECT_EQ(count_scene(row.text), row.expected) << row.label;
}

// White space before the name is skipped, and the character before it decides. In "She left. Anna
// stayed; then she met Anna." the first name follows a full stop and is passed over, while the
// second follows the "t" of "met", which gives one mention. The row of commas and brackets holds
// five names, each after a different accepted mark, hence 5. A digit, a capital, an ideograph or a
// closing quote blocks the mention, and so does having nothing before the name.
TEST(SceneCounting, PreviousCharacterDecides) {
    run_cases({
        {"after a full stop, then after a verb", "She left. Anna stayed; then she met Anna.", {{"Anna", {1, 0}}}},
        {"opening the scene", "Anna stayed.", {}},
        {"opening the scene after white space", " \n\tAnna stayed.", {}},
        {"after a line break following lower case", "she met\nAnna", {{"Anna", {1, 0}}}},
        {"in parentheses", "she met (Anna)", {{"Anna", {1, 0}}}},
        {"after a left angle quote", "she said «Anna", {{"Anna", {1, 0}}}},
        {"after a left double quote", "she said \u201CAnna", {{"Anna", {1, 0}}}},
        {"after a low double quote", "she said \u201EAnna", {{"Anna", {1, 0}}}},
        {"after a straight quote", "she said \"Anna", {{"Anna", {1, 0}}}},
        {"after comma, hyphen, colon, semicolon, bracket", "x, Anna - Anna: Anna; Anna [Anna", {{"Anna", {5, 0}}}},
        {"after a right double quote", "she said \u201DAnna", {}},
        {"after an apostrophe", "she said 'Anna", {}},
        {"after a question mark", "who? Anna", {}},
        {"after a digit", "room 3 Anna", {}},
        {"after an ideograph", "他说Anna", {}},
        {"after a capital", "USA Anna", {}},
    });
}

// A match is judged as a whole. "Chapter John" is one name holding a stop word, so John is lost
// with it, whereas the comma in "Chapter, John" ends the first match and John is counted alone. A
// single space or tab joins words into one name and stays in its key, so "Anna Lee" and
// "Anna\tLee" are two entries, while two spaces split the words. The -ment ending rules out
// "Seulement" but not "Juan Clément", which has two words.
TEST(SceneCounting, ArticlesAndStopNamesBlockMentions) {
    run_cases({
        {"English articles", "we saw the Doctor and a Doctor", {}},
        {"two-word name after a conjunction", "we saw him and Doctor Who", {{"Doctor Who", {1, 0}}}},
        {"a capitalised article before a name blocks it", "we met The Doctor", {}},
        {"German preposition", "er fuhr nach Berlin", {}},
        {"non-ASCII preposition", "er fuhr über Berlin", {}},
        {"Russian preposition", "он пошёл к Анне и встретил Анну", {{"Анну", {1, 0}}}},
        {"stop word swallows the following name", "as in Chapter John left", {}},
        {"comma ends the stop word", "as in Chapter, John left", {{"John", {1, 0}}}},
        {"a weekday is counted for the whole text to judge", "On Monday John left", {{"Monday John", {1, 0}}}},
        {"two spaces split the name", "she met Anna  Lee", {{"Anna", {1, 0}}, {"Lee", {1, 0}}}},
        {"space and tab give different names", "she met Anna Lee and Anna\tLee",
         {{"Anna Lee", {1, 0}}, {"Anna\tLee", {1, 0}}}},
        {"a name opening with Mc", "she met McDonald", {{"McDonald", {1, 0}}}},
        {"adverb", "she went, Seulement", {}},
        {"full name with a -ment word", "she met Juan Clément", {{"Juan Clément", {1, 0}}}},
        {"long word before the name", "internationalisation Anna", {{"Anna", {1, 0}}}},
    });
}

// A title lets the name count where the character before it would block it, as after "She left."
// or at the opening of the scene. The title and its full stop are part of the key, so "Mr.
// Knightley" and "Mr Knightley" are different names here. A title needs a name after it: "said Mr.
// and Mrs. Weston" gives one entry, for Mrs. Weston. An article before the title still blocks the
// mention.
TEST(SceneCounting, TitlesStayWithTheNameAndDoNotEndSentences) {
    run_cases({
        {"after a full stop", "She left. Mr. Knightley came.", {{"Mr. Knightley", {1, 0}}}},
        {"without the full stop", "she met Mr Knightley", {{"Mr Knightley", {1, 0}}}},
        {"opening the scene", "Mrs. Weston came in.", {{"Mrs. Weston", {1, 0}}}},
        {"a long title after a question mark", "Who? Captain Morstan.", {{"Captain Morstan", {1, 0}}}},
        {"three words with the title", "we met Mrs. Cecil Forrester", {{"Mrs. Cecil Forrester", {1, 0}}}},
        {"French", "Il vit M. Bovary.", {{"M. Bovary", {1, 0}}}},
        {"German", "Sie sah Herr Müller.", {{"Herr Müller", {1, 0}}}},
        {"Russian", "Он ушёл. Князь Андрей пришёл.", {{"Князь Андрей", {1, 0}}}},
        {"a title alone, with or without its full stop", "she met Mrs. and then Mrs, and Sir, and Madame", {}},
        {"a title before lower case", "said Mr. and Mrs. Weston", {{"Mrs. Weston", {1, 0}}}},
        {"a title after an article still blocks", "we saw the Captain Morstan", {}},
    });
}

// Leading function words are cut off and the rest is matched again from its own start, so "But
// Mrs. Cecil Forrester" keeps all three words of the name. What is left counts even when the
// dropped word follows a full stop, as Harriet does in "She left. But Harriet stayed." Articles
// work the other way: one at the front of the match, or before the dropped words, leaves the name
// uncounted. In "And Anna said no." both passes count Anna, which gives {2, 1}.
TEST(SceneCounting, FunctionWordsOpeningAMatchAreDropped) {
    run_cases({
        {"a conjunction after a quote", "she said \u201CAnd Emma knew", {{"Emma", {1, 0}}}},
        {"after a full stop the rest still counts", "She left. But Harriet stayed.", {{"Harriet", {1, 0}}}},
        {"several of them", "He wept. And Then Harriet came.", {{"Harriet", {1, 0}}}},
        {"before a title", "Dear Miss Woodhouse, come. Poor Mr. Woodhouse!",
         {{"Miss Woodhouse", {1, 0}}, {"Mr. Woodhouse", {1, 0}}}},
        {"the name is matched afresh after them", "x. But Mrs. Cecil Forrester", {{"Mrs. Cecil Forrester", {1, 0}}}},
        {"alone they are nothing", "she said \u201CWell, you know. \u201CShe said", {}},
        {"an article leaves the rest uncounted", "she said \u201CThe Thames", {}},
        {"so does an article before them", "a letter from the Good Hope", {}},
        {"a title alone after them", "she said \u201CAnd Mrs, too", {}},
        {"Spanish", "dijo «Pero Juan vino", {{"Juan", {1, 0}}}},
        {"German article", "er sah, Die Frau kam", {}},
        {"Russian", "Это Анна пришла.", {{"Анна", {1, 0}}}},
        {"in an attribution", "And Anna said no.", {{"Anna", {2, 1}}}},
        {"an article in an attribution", "The Doctor said no.", {}},
        {"a title in an attribution", "Mr. Knightley said no.", {{"Mr. Knightley", {2, 1}}}},
    });
}

// An attribution adds a mention as well as a dialogue, so "Anna said." gives {1, 1} although a
// name opening the scene gets nothing from the mention pass. The verb must follow after a space or
// tab and must end there: "saidx" and "说好" run on and do not count. A verb that runs on must not
// end the search, since "сказал" fits the start of "сказала" and the longer verb still has to be
// tried. The name must stand at the start of its line, after any white space.
TEST(SceneCounting, DialogueAttributions) {
    run_cases({
        {"verb and full stop", "Anna said.", {{"Anna", {1, 1}}}},
        {"verb at the end of the line", "Anna said", {{"Anna", {1, 1}}}},
        {"tab before the verb", "Anna\tsaid", {{"Anna", {1, 1}}}},
        {"trimmed line with carriage return", "x.\r\n   Anna whispered  \r\n", {{"Anna", {1, 1}}}},
        {"comma before the verb", "Anna, said", {}},
        {"verb runs on into a letter", "Anna saidx", {}},
        {"capitalised verb joins the name", "Anna Said", {}},
        {"no-break space before the verb", "Anna\u00A0said", {}},
        {"an attribution only at the start of a line", "x. Then Anna said no.", {{"Anna", {1, 0}}}},
        {"stop name", "Chapter said", {}},
        {"a weekday", "Monday said", {{"Monday", {1, 1}}}},
        {"two lines", "Anna said hi.\nAnna said bye.", {{"Anna", {2, 2}}}},
        {"after a line ending in a comma both passes count", "He paused,\nAnna said no.", {{"Anna", {2, 1}}}},
        {"after a line ending in a straight quote both passes count", "He said \"\nAnna said no.",
         {{"Anna", {2, 1}}}},
        {"after a full stop only the dialogue pass counts", "He paused.\nAnna said no.", {{"Anna", {1, 1}}}},
        {"after a closing quote only the dialogue pass counts", "He paused\u201D\nAnna said no.",
         {{"Anna", {1, 1}}}},
        {"a longer verb after a shorter one that runs on", "Анна сказала.", {{"Анна", {1, 1}}}},
        {"ideograph verb before a colon", "Anna 说：好", {{"Anna", {1, 1}}}},
        {"ideograph verb at the end of the line", "Anna 说", {{"Anna", {1, 1}}}},
        {"ideograph verb followed by an ideograph", "Anna 说好", {}},
    });
}

// The same kind of row with a language added, so that one text can be tried against different
// tables.
struct LanguageCase {
    const char* label;
    // Without a value the tables of all languages apply together. That is stricter: "Ella" is then
    // a Spanish pronoun even in an English sentence.
    std::optional<std::string_view> language;
    std::string text;
    Counts expected;
};

// Several rows come in pairs that differ in the language alone. "el Greco" is blocked by the
// article in Spanish, but in English "el" is an ordinary lower-case word and Greco is counted. A
// foreign particle becomes part of the name, as in "van der Luyden" for English, whereas "de" in a
// French text is a preposition and blocks "Gaulle". "The Raven said no." gives nothing because of
// the article, and "Raven said no." gives {1, 1}.
TEST(SceneCounting, TheManuscriptsLanguageChoosesTheTables) {
    const LanguageCase cases[] = {
        // A title counts a name after a full stop; each language's own.
        {"English title", "en", "She left. Mr. Knightley came.", {{"Mr. Knightley", {1, 0}}}},
        {"Spanish title", "es", "Se fue. Sr. García llegó.", {{"Sr. García", {1, 0}}}},
        {"French title", "fr", "Il partit. M. Bovary vint.", {{"M. Bovary", {1, 0}}}},
        {"German title", "de", "Sie ging. Herr Müller kam.", {{"Herr Müller", {1, 0}}}},
        {"Italian title", "it", "Partì. Regina Elena venne.", {{"Regina Elena", {1, 0}}}},
        {"Portuguese title", "pt", "Saiu. Senhor Silva chegou.", {{"Senhor Silva", {1, 0}}}},
        {"Russian title", "ru", "Он ушёл. Князь Андрей пришёл.", {{"Князь Андрей", {1, 0}}}},
        {"an Italian title is a name in English", "en", "She left. Regina Elena came.", {}},
        {"a title English writers borrow", "en", "She left. Madame Olenska came.", {{"Madame Olenska", {1, 0}}}},
        // Function words of one language are names in another.
        {"names that are function words elsewhere", "en", "she met Ella, Les and Des",
         {{"Ella", {1, 0}}, {"Les", {1, 0}}, {"Des", {1, 0}}}},
        {"a Spanish pronoun", "es", "vio que Ella", {}},
        {"without a language every language's words", std::nullopt, "she met Ella", {}},
        // Articles before a name.
        {"a Spanish article", "es", "vio el Greco", {}},
        {"the same word in English", "en", "he admired el Greco", {{"Greco", {1, 0}}}},
        {"a German article", "de", "er sah den Riesen", {}},
        {"an article before a name in an attribution", "en", "The Raven said no.", {}},
        {"the same line without it", "en", "Raven said no.", {{"Raven", {1, 1}}}},
        {"a German article in an attribution", "de", "Der Riese sagte nein.", {}},
        // Particles of other languages stay with the name.
        {"after a title", "en", "we met Professor de Worms", {{"Professor de Worms", {1, 0}}}},
        {"before a surname", "en", "a letter to van der Luyden", {{"van der Luyden", {1, 0}}}},
        {"between given name and surname", "en", "she met Henry van der Luyden", {{"Henry van der Luyden", {1, 0}}}},
        {"capitalised", "en", "so De Griers came", {{"De Griers", {1, 0}}}},
        {"Italian", "en", "painted like da Vinci", {{"da Vinci", {1, 0}}}},
        {"after a dropped function word", "en", "x. But de Worms came", {{"de Worms", {1, 0}}}},
        {"a particle of the manuscript's language is a preposition", "fr", "il parla de Gaulle", {}},
        {"and so is one of any language without a language", std::nullopt, "a letter to van der Luyden", {}},
        // Stop words of one language are names in another.
        {"a Spanish deity in English", "en", "she met Dios", {{"Dios", {1, 0}}}},
        {"in Spanish", "es", "vio que Dios", {}},
        {"a weekday after a title is a name", "en", "we met President Sunday", {{"President Sunday", {1, 0}}}},
        {"and a plural stop word is one", "en", "we met on Sundays", {}},
    };
    // This loop passes the row's language on, which run_cases does not do.
    for (const auto& row : cases) EXPECT_EQ(count_scene(row.text, row.language), row.expected) << row.label;
}

}  // namespace
}  // namespace pelmora::extractor
