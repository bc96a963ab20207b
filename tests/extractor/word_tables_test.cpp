// The word lists are transcribed by hand; their sizes and a few entries with
// non-ASCII bytes guard against a lost or mistyped entry, and each list must
// hold words the matcher can take.
#include "extractor/word_tables.hpp"

#include "extractor/function_words.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_titles.hpp"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

std::size_t total_size(std::span<const LanguageWords> lists) {
    std::size_t size = 0;
    for (const LanguageWords& list : lists) size += list.words.size();
    return size;
}

bool holds(std::span<const LanguageWords> lists, std::string_view language, std::string_view entry) {
    return std::any_of(lists.begin(), lists.end(), [&](const LanguageWords& list) {
        return list.language == language && std::find(list.words.begin(), list.words.end(), entry) != list.words.end();
    });
}

TEST(WordTables, HaveTheirFullNumberOfEntries) {
    EXPECT_EQ(total_size(stop_names_by_language()) + total_size(calendar_names_by_language()), 271u);
    EXPECT_EQ(total_size(name_articles_by_language()), 110u);
    EXPECT_EQ(DIALOGUE_VERBS.size(), 74u);
}

TEST(WordTables, KeepNonAsciiEntriesAsWritten) {
    const struct {
        std::span<const LanguageWords> lists;
        std::string_view language;
        std::string_view entry;
    } entries[] = {
        {calendar_names_by_language(), "es", "Miércoles"}, {calendar_names_by_language(), "fr", "Février"},
        {calendar_names_by_language(), "de", "März"},       {stop_names_by_language(), "", "Antártida"},
        {stop_names_by_language(), "es", "Mañana"},         {stop_names_by_language(), "fr", "Rêve"},
        {stop_names_by_language(), "ru", "Господи"},        {name_articles_by_language(), "pt", "às"},
        {name_articles_by_language(), "de", "über"},        {name_articles_by_language(), "ru", "из-за"},
        {name_titles_by_language(), "fr", "Mme"},           {name_titles_by_language(), "es", "Señora"},
        {name_titles_by_language(), "de", "Fräulein"},      {name_titles_by_language(), "pt", "Capitão"},
        {name_titles_by_language(), "ru", "Князь"},         {name_titles_by_language(), "it", "Dottoressa"},
        {function_words_by_language(), "es", "Qué"},        {function_words_by_language(), "fr", "Très"},
        {function_words_by_language(), "de", "Daß"},        {function_words_by_language(), "it", "Perché"},
        {function_words_by_language(), "pt", "Você"},       {function_words_by_language(), "ru", "Здравствуйте"},
    };
    for (const auto& row : entries) EXPECT_TRUE(holds(row.lists, row.language, row.entry)) << row.entry;
    for (std::string_view entry : {"preguntó", "répondit", "flüsterte", "sussurrò", "пробормотал", "叫", "叫んだ",
                                   "대답했다", "nodded"}) {
        EXPECT_NE(std::find(DIALOGUE_VERBS.begin(), DIALOGUE_VERBS.end(), entry), DIALOGUE_VERBS.end()) << entry;
    }
}

// Each entry must be a word the matcher can take: a capital and lower-case
// letters (at least three for a function word; a title may be shorter). A
// word that is both in one language would be dropped before a name and kept
// as a title.
TEST(WordTables, TitlesAndFunctionWordsAreCapitalisedWordsOfOneListOnly) {
    for (const LanguageWords& list : function_words_by_language()) {
        const LanguageTables& tables = language_tables(list.language);
        for (std::string_view word : list.words) {
            const CapitalisedRun run = capitalised_run(word, 0);
            EXPECT_TRUE(run.end == word.size() && run.letters >= 3) << word;
            EXPECT_FALSE(is_name_title(word, tables)) << list.language << " " << word;
        }
    }
    for (const LanguageWords& list : name_titles_by_language()) {
        for (std::string_view word : list.words) EXPECT_EQ(capitalised_run(word, 0).end, word.size()) << word;
    }
}

}  // namespace
}  // namespace pelmora::extractor
