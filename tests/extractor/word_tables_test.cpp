// The word tables are transcribed by hand; their sizes and a few entries with
// non-ASCII bytes guard against a lost or mistyped entry.
#include "extractor/word_tables.hpp"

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

}  // namespace
}  // namespace pelmora::extractor
