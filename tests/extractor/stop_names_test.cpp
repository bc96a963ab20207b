// Stop names: a stop word anywhere in the name, or a one-word name with an
// adverb or future-tense ending.
#include "extractor/stop_names.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

struct StopNameCase {
    const char* label;
    std::string_view name;
    bool is_stop;
};

TEST(IsStopName, AppliesStopWordsAndEndings) {
    const StopNameCase cases[] = {
        {"weekday", "Monday", true},
        {"ASCII case folded", "MONDAY", true},
        {"non-ASCII bytes must match exactly", "MIÉRCOLES", false},
        {"ASCII folded around an exact non-ASCII byte", "MIéRCOLES", true},
        {"stop word first", "Monday Morgan", true},
        {"stop word last", "Doctor Part", true},
        {"stop word in the middle", "Anna North Lee", true},
        {"ordinary name", "Anna", false},
        {"a title before a function word", "Doctor Who", false},
        {"pronoun", "She", true},
        {"sentence-opening adverb", "Well", true},
        {"Spanish demonstrative", "Este", true},
        {"Russian pronoun", "Они", true},
        {"bare title", "Mrs", true},
        {"bare title with its full stop", "Mr.", true},
        {"bare titles of other languages", "Madame", true},
        {"German bare title", "Fräulein", true},
        {"function word before a title", "And Mrs", true},
        {"title before a name", "Captain Morstan", false},
        {"abbreviated title before a name", "Mr. Knightley", false},
        {"function word before a name", "And Emma", false},
        {"French adverb", "Seulement", true},
        {"Spanish adverb", "Finalmente", true},
        {"Spanish future", "Tendré", true},
        {"Spanish future with b", "Sabré", true},
        {"Spanish future with rr", "Querré", true},
        {"one-word name ending in ment", "Clément", true},
        {"space-separated full name", "Juan Clément", false},
        {"tab-separated words are tested whole", "Pierre\tClément", true},
        {"ending alone is long enough", "Ment", true},
        {"name ending in -mente", "Clemente", true},
        {"name ending in -men", "Carmen", false},
    };
    for (const auto& row : cases) EXPECT_EQ(is_stop_name(row.name, language_tables(std::nullopt)), row.is_stop) << row.label;
}

}  // namespace
}  // namespace pelmora::extractor
