// Stop names: a stop word anywhere in the name, or a one-word name with an
// adverb or future-tense ending.
#include "extractor/stop_names.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

// One name and the verdict expected from the tables of all languages together.
struct StopNameCase {
    const char* label;
    std::string_view name;
    bool is_stop;
};

// One stop word in any position is enough, so "Anna North Lee" is stopped by its middle word.
// Function words and titles stop a name when nothing else is left: "And Mrs" is stopped and "And
// Emma" is not. Case is folded for ASCII letters alone, so "CAPíTULO" matches while "CAPÍTULO"
// differs in the bytes of its accented letter. The endings apply to one-word names, and a tab does
// not separate words for that test: "Juan Clément" passes and "Pierre\tClément" is stopped.
TEST(IsStopName, AppliesStopWordsAndEndings) {
    const StopNameCase cases[] = {
        {"heading word", "Chapter", true},
        {"ASCII case folded", "CHAPTER", true},
        {"non-ASCII bytes must match exactly", "CAPÍTULO", false},
        {"ASCII folded around an exact non-ASCII byte", "CAPíTULO", true},
        {"stop word first", "Chapter Morgan", true},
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

// Here the language is required, since the verdict on a word such as "Dieu" depends on it.
struct LanguageStopCase {
    const char* label;
    std::string_view language;
    std::string_view name;
    bool is_stop;
};

// A place noun stops the whole name, whether it comes last as in "Baker Street" or first as in
// "Rue Royale". "Dieu" is stopped in French and passes in English, which shows that the tables of
// one language do not leak into another.
TEST(IsStopName, DeitiesFeastsAndPlaceNounsInEachLanguage) {
    const LanguageStopCase cases[] = {
        {"English deity", "en", "God", true},
        {"English exclamation", "en", "Good Heavens", true},
        {"English form of address", "en", "Majesty", true},
        {"English feast", "en", "Easter", true},
        {"English street", "en", "Baker Street", true},
        {"Spanish deity", "es", "Dios", true},
        {"French deity", "fr", "Dieu", true},
        {"French street", "fr", "Rue Royale", true},
        {"German deity", "de", "Gott", true},
        {"German square", "de", "Alexander Platz", true},
        {"Italian deity", "it", "Dio", true},
        {"Portuguese deity", "pt", "Deus", true},
        {"Russian exclamation", "ru", "Боже", true},
        {"a French deity is a word in English", "en", "Dieu", false},
        {"a plural stop word", "en", "Sundays", true},
    };
    for (const auto& row : cases) EXPECT_EQ(is_stop_name(row.name, language_tables(row.language)), row.is_stop) << row.label;
}

// Weekdays and months are no stop words: they are noted, and the whole text
// decides whether they name a person ("Sunday", "May").
TEST(IsStopName, NotesWeekdaysAndMonths) {
    const struct {
        const char* label;
        std::string_view language;
        std::string_view name;
        // Expected to be false after a title: "President Sunday" can be nothing but a name, so
        // there is no doubt for the whole text to settle.
        bool holds_calendar_word;
    } cases[] = {
        {"a weekday", "en", "Sunday", true},
        {"a month before a surname", "en", "May Welland", true},
        {"after a title", "en", "President Sunday", false},
        {"an ordinary name", "en", "Anna", false},
        {"a German weekday", "de", "Sonntag", true},
        {"a Spanish weekday", "es", "Domingo", true},
        {"a French month", "fr", "Juillet", true},
        {"a Spanish weekday in English", "en", "Domingo", false},
    };
    for (const auto& row : cases) {
        // The check returns two separate answers. For "Sunday" in English stop is false and
        // holds_calendar_word is true, while "Domingo" in English gives false for both.
        const StopNameCheck check = check_stop_name(row.name, language_tables(row.language));
        // Holds for each row, calendar word or not. A weekday added to the stop words would fail
        // here.
        EXPECT_FALSE(check.stop) << row.label;
        EXPECT_EQ(check.holds_calendar_word, row.holds_calendar_word) << row.label;
    }
}

}  // namespace
}  // namespace pelmora::extractor
