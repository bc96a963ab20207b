// The word tables are transcribed by hand; their sizes and a few entries with
// non-ASCII bytes guard against a lost or mistyped entry.
#include "extractor/word_tables.hpp"

#include "extractor/function_words.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_titles.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

bool holds(std::span<const std::string_view> table, std::string_view entry) {
    return std::find(table.begin(), table.end(), entry) != table.end();
}

TEST(WordTables, HaveTheirFullNumberOfEntries) {
    EXPECT_EQ(STOP_NAMES.size(), 195u);
    EXPECT_EQ(NAME_ARTICLES.size(), 102u);
    EXPECT_EQ(DIALOGUE_VERBS.size(), 74u);
}

TEST(WordTables, KeepNonAsciiEntriesAsWritten) {
    for (std::string_view entry : {"Miércoles", "Février", "März", "Antártida", "Mañana", "Rêve", "Omega"}) {
        EXPECT_TRUE(holds(STOP_NAMES, entry)) << entry;
    }
    for (std::string_view entry : {"às", "über", "из-за", "между", "zwischen"}) {
        EXPECT_TRUE(holds(NAME_ARTICLES, entry)) << entry;
    }
    for (std::string_view entry : {"preguntó", "répondit", "flüsterte", "sussurrò", "пробормотал", "叫", "叫んだ",
                                   "대답했다", "nodded"}) {
        EXPECT_TRUE(holds(DIALOGUE_VERBS, entry)) << entry;
    }
}

// Each entry must be a word the matcher can take: a capital and lower-case
// letters (at least three for a function word; a title may be shorter). A
// word in both tables would be dropped before a name and kept as a title.
TEST(WordTables, TitlesAndFunctionWordsAreCapitalisedWordsOfOneTableOnly) {
    for (std::string_view word : FUNCTION_WORDS) {
        const CapitalisedRun run = capitalised_run(word, 0);
        EXPECT_TRUE(run.end == word.size() && run.letters >= 3) << word;
        EXPECT_TRUE(is_function_word(word)) << word;
        EXPECT_FALSE(is_name_title(word)) << word;
    }
    for (std::string_view word : NAME_TITLES) {
        EXPECT_EQ(capitalised_run(word, 0).end, word.size()) << word;
        EXPECT_TRUE(is_name_title(word)) << word;
    }
    for (std::string_view entry : {"Qué", "Très", "Daß", "Perché", "Você", "Это", "Здравствуйте"}) {
        EXPECT_TRUE(holds(FUNCTION_WORDS, entry)) << entry;
    }
    for (std::string_view entry : {"Mme", "Señora", "Fräulein", "Capitão", "Князь", "Dottoressa"}) {
        EXPECT_TRUE(holds(NAME_TITLES, entry)) << entry;
    }
}

}  // namespace
}  // namespace pelmora::extractor
