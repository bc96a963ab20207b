// The name matcher: capitalised words of at least three letters, up to three
// of them, joined by exactly one space or tab; a title before a name is one of
// them, however short, with its full stop.
#include "extractor/name_matcher.hpp"

#include <gtest/gtest.h>


namespace pelmora::extractor {
namespace {

// One input for try_match_name, which is asked for a name at the very start of `text` and nowhere
// later: "anna" and "J. Smith" give nothing, although "Smith" alone has the shape of a name.
struct MatcherCase {
    const char* label;
    std::string_view text;
    std::optional<std::string_view> name;  // nothing: no name at the first character
    // Counted in characters, not bytes: "Émile Zola" is 10 although its É takes two bytes in
    // UTF-8, and "Анна Каренина" is 13 in 25 bytes. Rows without a name leave it at 0, and it is
    // not compared for them.
    std::size_t length = 0;
};

// Neighbouring rows often differ in one feature, so a failing label points at one rule. "Mr. and"
// gives nothing because two letters are too few without a name after them, while "Mrs. and" gives
// "Mrs", three letters, without its full stop.
TEST(TryMatchName, FindsNamesOfOneToThreeWords) {
    const MatcherCase cases[] = {
        {"one word", "Anna", "Anna", 4},
        {"possessive ends the word", "Anna's cat", "Anna", 4},
        {"digit ends the word", "Anna3", "Anna", 4},
        {"inner capital ends the word", "AnnaMaria", "Anna", 4},
        {"at most three words", "Mary Jane Watson Parker", "Mary Jane Watson", 16},
        {"short second word is left out", "John Do", "John", 4},
        {"tab joins words", "Anna\tLee", "Anna\tLee", 8},
        {"two spaces end the name", "Anna  Lee", "Anna", 4},
        {"line break ends the name", "Anna\nLee", "Anna", 4},
        {"no-break space ends the name", "Anna\u00A0Lee", "Anna", 4},
        {"lower-case second word ends the name", "Anna lee", "Anna", 4},
        {"accented capitals", "Émile Zola", "Émile Zola", 10},
        {"Cyrillic", "Анна Каренина", "Анна Каренина", 13},
        {"capital with one lower-case letter", "Mc", std::nullopt},
        {"inner capital after Mc", "McDonald", "McDonald", 8},
        {"second letter upper-case", "DOnald", std::nullopt},
        {"all capitals", "JOHN", std::nullopt},
        {"single capital", "A", std::nullopt},
        {"lower-case start", "anna", std::nullopt},
        {"ideographs have no case", "李明", std::nullopt},
        {"empty", "", std::nullopt},
        {"abbreviated title with its full stop", "Mr. Knightley came", "Mr. Knightley", 13},
        {"abbreviated title without it", "Mr Knightley", "Mr Knightley", 12},
        {"longer abbreviation", "Capt. Morstan", "Capt. Morstan", 13},
        {"one-letter title", "M. Bovary", "M. Bovary", 9},
        {"the title counts among the three words", "Mrs. Cecil Forrester Smith", "Mrs. Cecil Forrester", 20},
        {"a title inside a match starts another name", "Poor Mr. Woodhouse", "Poor", 4},
        {"a short title needs a name after it", "Mr. and", std::nullopt},
        {"a short title alone", "Mr", std::nullopt},
        {"a longer title alone keeps its word", "Mrs. and", "Mrs", 3},
        {"a full stop after a name ends it", "Anna. Lee", "Anna", 4},
        {"initials that are no title", "J. Smith", std::nullopt},
        {"a negated verb", "Don't", std::nullopt},
        {"a negated verb with a typographic apostrophe", "Won\u2019t you", std::nullopt},
        {"a negated verb that lost its apostrophe", "Don t go", std::nullopt},
        {"a possessive is still a name", "Don's hat", "Don", 3},
        {"a word running on after the t", "Tom'tis", "Tom", 3},
    };
    for (const auto& row : cases) {
        // No language is given, so the titles and negated verbs in the rows must be recognised
        // from the tables used when the language is unknown.
        const auto match = try_match_name(row.text, language_tables(std::nullopt));
        // An assertion rather than an expectation: past it both optionals are filled or both
        // empty, so `*row.name` below is never read from an empty one. A mismatch ends the test,
        // and later rows do not run.
        ASSERT_EQ(match.has_value(), row.name.has_value()) << row.label;
        if (!match) continue;
        EXPECT_EQ(match->name, *row.name) << row.label;
        EXPECT_EQ(match->length, row.length) << row.label;
    }
}

}  // namespace
}  // namespace pelmora::extractor
