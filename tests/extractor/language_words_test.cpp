// The word lists are written by hand: each title and function word must be a
// word the matcher can take, and no word may be both in one language (it
// would be dropped before a name and kept as a title).
#include "extractor/language_words.hpp"

#include <gtest/gtest.h>

#include "extractor/language_tables.hpp"
#include "extractor/name_matcher.hpp"

namespace pelmora::extractor {
namespace {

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
