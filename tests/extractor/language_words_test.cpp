// The word lists are written by hand: each language's words, non-ASCII ones
// above all, must do what their list is for in a manuscript of that
// language; each title and function word must be a word the matcher can
// take, and no word may be both in one language (it would be dropped before
// a name and kept as a title).
#include "extractor/language_words.hpp"

#include <gtest/gtest.h>

#include "extractor/dialogue_pass.hpp"
#include "extractor/language_tables.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/stop_names.hpp"

namespace pelmora::extractor {
namespace {

enum class Use { kTitle, kStopName, kCalendarName, kArticle, kFunctionWord, kSpeechVerb };

// Whether `word` does, in a manuscript of `language`, what `use` says.
bool serves_as(std::string_view language, Use use, std::string_view word) {
    const LanguageTables& tables = language_tables(language);
    switch (use) {
        case Use::kTitle: return is_name_title(word, tables);
        case Use::kStopName: return is_stop_name(word, tables);
        case Use::kArticle: return is_name_article(word, tables);
        case Use::kFunctionWord: return is_function_word(word, tables);
        case Use::kCalendarName: return check_stop_name(word, tables).holds_calendar_word;
        case Use::kSpeechVerb: {
            const std::string line = "Anna " + std::string(word) + ".";  // the tally views into it
            SceneTally tally;
            count_dialogue_attributions(line, tables, tally);
            return tally["Anna"].dialogue == 1;
        }
    }
    return false;
}

TEST(LanguageWords, EachLanguagesWordsServeTheirUse) {
    const struct {
        std::string_view language;
        Use use;
        std::string_view word;
    } words[] = {
        {"en", Use::kTitle, "Mrs."},         {"en", Use::kStopName, "Christmas"},  {"en", Use::kArticle, "the"},
        {"en", Use::kSpeechVerb, "nodded"},  {"en", Use::kFunctionWord, "However"},
        {"es", Use::kTitle, "Señora"},       {"es", Use::kStopName, "Mañana"},     {"es", Use::kCalendarName, "Miércoles"},
        {"es", Use::kArticle, "desde"},      {"es", Use::kSpeechVerb, "preguntó"}, {"es", Use::kFunctionWord, "Qué"},
        {"fr", Use::kTitle, "Mme"},          {"fr", Use::kStopName, "Rêve"},       {"fr", Use::kCalendarName, "Février"},
        {"fr", Use::kArticle, "aux"},        {"fr", Use::kSpeechVerb, "répondit"}, {"fr", Use::kFunctionWord, "Très"},
        {"de", Use::kTitle, "Fräulein"},     {"de", Use::kCalendarName, "März"},       {"de", Use::kArticle, "über"},
        {"de", Use::kSpeechVerb, "flüsterte"}, {"de", Use::kFunctionWord, "Daß"},
        {"it", Use::kTitle, "Dottoressa"},   {"it", Use::kStopName, "Natale"},     {"it", Use::kArticle, "nella"},
        {"it", Use::kSpeechVerb, "sussurrò"}, {"it", Use::kFunctionWord, "Perché"},
        {"pt", Use::kTitle, "Capitão"},      {"pt", Use::kStopName, "Páscoa"},     {"pt", Use::kArticle, "às"},
        {"pt", Use::kSpeechVerb, "sussurrou"}, {"pt", Use::kFunctionWord, "Você"},
        {"ru", Use::kTitle, "Князь"},        {"ru", Use::kStopName, "Господи"},    {"ru", Use::kArticle, "из"},
        {"ru", Use::kSpeechVerb, "пробормотал"}, {"ru", Use::kFunctionWord, "Здравствуйте"},
        // Every language's: continents, and the verbs of the languages
        // written without capitals, after a capitalised name.
        {"en", Use::kStopName, "Antártida"}, {"en", Use::kSpeechVerb, "叫"}, {"en", Use::kSpeechVerb, "叫んだ"},
        {"en", Use::kSpeechVerb, "대답했다"},
    };
    for (const auto& row : words) {
        EXPECT_TRUE(serves_as(row.language, row.use, row.word)) << row.language << " " << row.word;
    }
    // A language's words are its own: "Ella" and "Les" are names in English.
    EXPECT_FALSE(serves_as("en", Use::kFunctionWord, "Ella"));
    EXPECT_FALSE(serves_as("en", Use::kFunctionWord, "Les"));
    EXPECT_FALSE(serves_as("en", Use::kStopName, "Domingo"));
}

TEST(LanguageWords, TitlesAndFunctionWordsAreCapitalisedWordsOfOneListOnly) {
    for (const LanguageWordLists* language : languages_with_words()) {
        const LanguageTables& tables = language_tables(language->code);
        for (std::string_view word : language->function_words) {
            const CapitalisedRun run = capitalised_run(word, 0);
            EXPECT_TRUE(run.end == word.size() && run.letters >= 3) << language->code << " " << word;
            EXPECT_FALSE(is_name_title(word, tables)) << language->code << " " << word;
        }
        for (const TitleWord& title : language->titles) {
            EXPECT_EQ(capitalised_run(title.written, 0).end, title.written.size()) << title.written;
            EXPECT_EQ(capitalised_run(title.compared, 0).end, title.compared.size()) << title.compared;
        }
    }
}

}  // namespace
}  // namespace pelmora::extractor
