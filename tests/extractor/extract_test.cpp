// The whole extractor: threshold, resolution of shorter names into longer
// ones, scene lists and the order of the result.
#include "extractor/extract.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

// The parts of a result that the resolution cases check.
struct Expected {
    // The name the entry goes by. It need not be the most mentioned form: Hercule Poirot, met
    // twice, names the entry that Mr. Poirot, met three times, joins.
    std::string canonical_name;
    // Compared in order, not as a set. The order is not alphabetical: one case below expects "Miss
    // Rose" before "Miss Maylie".
    std::vector<std::string> aliases;
    // Scenes of the name and of its aliases together, in the order of the input, each id once.
    std::vector<std::string> scene_ids;
    // Includes what the joined aliases bring: two of "Robert Smith" and two of "Rob" make 4.
    uint32_t mentions;
    // Counts speech attributed to the person, as in "Rob said hi." A name called out inside speech
    // adds to the mentions but not here.
    uint32_t dialogue;
};

// Reduces the results to the compared fields, keeping their order, and checks on the way that the
// first and last scene ids agree with the ends of the scene list. front() and back() need a list
// that is not empty, so an entry must have at least one scene.
std::vector<Expected> summarise(const std::vector<ExtractedCharacter>& characters) {
    std::vector<Expected> summary;
    for (const auto& character : characters) {
        EXPECT_EQ(character.first_scene_id, character.scene_ids.front()) << character.canonical_name;
        EXPECT_EQ(character.last_scene_id, character.scene_ids.back()) << character.canonical_name;
        summary.push_back({character.canonical_name, character.aliases, character.scene_ids, character.mentions,
                           character.dialogue});
    }
    return summary;
}

// EXPECT_EQ on two vectors of Expected needs this. Every field counts, and so does the order
// within the aliases and the scenes.
bool operator==(const Expected& left, const Expected& right) {
    return left.canonical_name == right.canonical_name && left.aliases == right.aliases &&
           left.scene_ids == right.scene_ids && left.mentions == right.mentions && left.dialogue == right.dialogue;
}

// GoogleTest finds this by argument type and uses it when a comparison fails; without it the
// struct would be shown as raw bytes. The last two numbers are mentions and dialogue, so "4/2" is
// four mentions, two of them attributed speech.
void PrintTo(const Expected& value, std::ostream* out) {
    *out << "{" << value.canonical_name << " aliases=" << testing::PrintToString(value.aliases)
         << " scenes=" << testing::PrintToString(value.scene_ids) << " " << value.mentions << "/" << value.dialogue
         << "}";
}

// One row of a table: the scenes go to extract in the given order, and expected lists all the
// entries that must come back, so a surplus name fails the row as much as a missing one. The label
// is what tells a failed row from the others.
struct ExtractCase {
    const char* label;
    std::vector<SceneInput> scenes;
    std::vector<Expected> expected;
};

// Entries need two counts in all, from any scenes: "we met Anna" in s1 and again in s3 gives 2,
// while a single "Anna said hi." gives nothing. Resolution then moves a shorter name's counts and
// scenes into a longer one. The order comes last, by total mentions after joining, which is why
// John Smith with 8 + 2 = 10 stands before John Brown with 2.
TEST(Extract, ThresholdResolutionAndOrder) {
    // Several rows come in pairs that differ in one fact. "John" joins neither full name when John
    // Smith and John Brown have 2 mentions each, but joins John Smith at 8 against 2, exactly four
    // times as many. "Rob" joins Robert Smith when he speaks or is called in speech, and stays
    // apart when he is only met. In the row on ties, Bob, Amy and Zed Zulu have 2 mentions each
    // and appear in that order in the text, yet come out as Zed Zulu, Amy, Bob: the longer name
    // first, then by alphabet.
    const ExtractCase cases[] = {
        {"no scenes", {}, {}},
        {"empty texts", {{"s1", ""}, {"s2", ""}}, {}},
        {"text without capitals", {{"s1", "nothing but lower case here, really."}}, {}},
        {"one count is not enough, even a dialogue one", {{"s1", "Anna said hi."}}, {}},
        {"two attributions alone are enough", {{"s1", "Anna said hi.\nAnna said bye."}},
         {{"Anna", {}, {"s1"}, 2, 2}}},
        {"counts add up over scenes", {{"s1", "we met Anna"}, {"s2", "nobody"}, {"s3", "we met Anna"}},
         {{"Anna", {}, {"s1", "s3"}, 2, 0}}},
        {"a speaking short name joins a longer word",
         {{"s1", "we met Robert Smith, then Robert Smith.\nRob said hi.\nRob said bye."}},
         {{"Robert Smith", {"Rob"}, {"s1"}, 4, 2}}},
        {"a bare title is no alias that gathers others' mentions",
         {{"s1", "she met Mrs Charles Musgrove, then Mrs Charles Musgrove; then Mrs. and Mrs, and Mrs. Clay"}},
         {{"Mrs Charles Musgrove", {}, {"s1"}, 2, 0}}},
        {"a name without its title joins the titled name",
         {{"s1", "She left. Mr. Knightley came; we met Knightley, then Knightley."}, {"s2", "Mr. Knightley left."}},
         {{"Mr. Knightley", {"Knightley"}, {"s1", "s2"}, 4, 0}}},
        {"a silent short name stays apart", {{"s1", "we met Robert Smith, then Robert Smith, then Rob, then Rob."}},
         {{"Robert Smith", {}, {"s1"}, 2, 0}, {"Rob", {}, {"s1"}, 2, 0}}},
        {"a short name called in speech joins a longer word too",
         {{"s1", "we met Robert Smith, then Robert Smith.\n\"Come, Rob,\" she said. \"Wait, Rob.\""}},
         {{"Robert Smith", {"Rob"}, {"s1"}, 4, 0}}},
        {"a called pet form that ends otherwise joins the name it comes from, of its sex",
         {{"s1", "we met Miss Nancy, then Miss Nancy.\n\"Wait, Nance!\"\nThen Nance nodded and she went. Then Nance "
                 "turned and she smiled. Then Nance sat down and she sang."}},
         {{"Miss Nancy", {"Nance"}, {"s1"}, 7, 1}}},
        {"where nothing shows its sex one letter may make a man's name a woman's",
         {{"s1", "we met Giulio Rossi, then Giulio Rossi.\n\"Wait, Giulia!\"\n\"Come, Giulia.\""}},
         {{"Giulio Rossi", {}, {"s1"}, 2, 0}, {"Giulia", {}, {"s1"}, 2, 0}}},
        {"in a short name one other letter makes another name",
         {{"s1", "we met Jon Smith, then Jon Smith.\n\"Come, Joe,\" he said. \"Wait, Joe.\""}},
         {{"Jon Smith", {}, {"s1"}, 2, 0}, {"Joe", {}, {"s1"}, 2, 0}}},
        {"a speaking short name joins a full name whose word it begins",
         {{"s1", "we met Annabel Lee, then Annabel Lee.\nAnn said hi.\nAnn said bye."}},
         {{"Annabel Lee", {"Ann"}, {"s1"}, 4, 2}}},
        // "Ann" sorts before "Annabel", so the one-word entry does not exist yet.
        {"a one-word name is resolved before the longer one-word name it begins",
         {{"s1", "we met Annabel, then Annabel, then Annabel.\nAnn said hi.\nAnn said bye."}},
         {{"Annabel", {}, {"s1"}, 3, 0}, {"Ann", {}, {"s1"}, 2, 2}}},
        {"surname and first name join the full name", {{"s1", "met John Smith, met John Smith, met Smith, met Smith"},
                                                        {"s2", "met John, met John"}},
         {{"John Smith", {"John", "Smith"}, {"s1", "s2"}, 6, 0}}},
        {"contiguous runs join, a gapped one does not",
         {{"s1", "met Mary Jane Watson, met Mary Jane Watson, met Mary Jane, met Mary Jane, "
                 "met Jane Watson, met Jane Watson, met Mary Watson, met Mary Watson"}},
         {{"Mary Jane Watson", {"Jane Watson", "Mary Jane"}, {"s1"}, 6, 0}, {"Mary Watson", {}, {"s1"}, 2, 0}}},
        {"a short name that two full names hold, neither far the more named, joins neither",
         {{"s1", "met John Smith, met John Smith, met John Brown, met John Brown, met John, met John"}},
         {{"John Brown", {}, {"s1"}, 2, 0}, {"John Smith", {}, {"s1"}, 2, 0}, {"John", {}, {"s1"}, 2, 0}}},
        {"but the one named four times as often",
         {{"s1", "met John Smith, met John Smith, met John Smith, met John Smith, met John Smith, met John Smith, "
                 "met John Smith, met John Smith, met John Brown, met John Brown, met John, met John"}},
         {{"John Smith", {"John"}, {"s1"}, 10, 0}, {"John Brown", {}, {"s1"}, 2, 0}}},
        {"joined scenes stay in scene order",
         {{"s1", "x.\nJohn said hi.\n"}, {"s2", "met John Smith, and John said nothing"},
          {"s3", "met John Smith"}},
         {{"John Smith", {"John"}, {"s1", "s2", "s3"}, 4, 1}}},
        {"most mentions first, ties in creation order",
         {{"s1", "met Bob, met Bob, met Amy, met Amy, met Zed Zulu, met Zed Zulu, met Cat, met Cat, met Cat"}},
         {{"Cat", {}, {"s1"}, 3, 0}, {"Zed Zulu", {}, {"s1"}, 2, 0}, {"Amy", {}, {"s1"}, 2, 0},
          {"Bob", {}, {"s1"}, 2, 0}}},
        {"a repeated scene id is listed once", {{"s1", "met Anna"}, {"s2", "x"}, {"s1", "met Anna"}},
         {{"Anna", {}, {"s1"}, 2, 0}}},
    };
    // EXPECT lets the remaining rows run after a failure, so one change to the rules shows all the
    // rows it moves.
    for (const auto& row : cases) EXPECT_EQ(summarise(extract(row.scenes, "en")), row.expected) << row.label;
}

// One entry per person: the names of one character fold together, and no
// name goes to another person or a place.
TEST(Extract, OnePersonOneEntry) {
    // Titles are folded first by meaning: Dr. Bull three times, Doctor Bull twice and Dr Bull
    // twice make one entry of 7 under the commonest spelling. A titled surname then looks for one
    // full name. With two Bounderbys at 2 mentions each it stays itself, but Master Bates joins
    // Master Charley Bates, who has 8 against 2 for Master Charles Bates. Frequency can also keep
    // names apart: Mr. Knightley, named 7 times against 2 for Mr. John Knightley, is another
    // person, and takes the 2 bare Knightleys to reach 9.
    const ExtractCase cases[] = {
        {"title variants are one name, the most mentioned naming it",
         {{"s1", "met Dr. Bull, met Doctor Bull, met Dr Bull, met Dr. Bull, met Doctor Bull, met Dr Bull, met Dr. Bull"}},
         {{"Dr. Bull", {"Doctor Bull", "Dr Bull"}, {"s1"}, 7, 0}}},
        {"a titled surname of several words joins the full name",
         {{"s1", "met Mr. Henry van der Luyden, met Mr. Henry van der Luyden, met Mr. van der Luyden, "
                 "met Mr. van der Luyden"}},
         {{"Mr. Henry van der Luyden", {"Mr. van der Luyden"}, {"s1"}, 4, 0}}},
        {"a titled surname joins the full name under that title",
         {{"s1", "met Mr. Sherlock Holmes, met Mr. Sherlock Holmes, met Mr. Holmes, met Mr. Holmes"}},
         {{"Mr. Sherlock Holmes", {"Mr. Holmes"}, {"s1"}, 4, 0}}},
        {"or the full name without a title",
         {{"s1", "met Harriet Smith, met Harriet Smith, met Miss Smith, met Miss Smith"}},
         {{"Harriet Smith", {"Miss Smith"}, {"s1"}, 4, 0}}},
        {"a titled given name joins the full name",
         {{"s1", "met Rose Maylie, met Rose Maylie, met Miss Rose, met Miss Rose"}},
         {{"Rose Maylie", {"Miss Rose"}, {"s1"}, 4, 0}}},
        {"a titled surname of a family stays itself",
         {{"s1", "met Josiah Bounderby, met Josiah Bounderby, met Loo Bounderby, met Loo Bounderby, "
                 "met Mr. Bounderby, met Mr. Bounderby"}},
         {{"Josiah Bounderby", {}, {"s1"}, 2, 0}, {"Loo Bounderby", {}, {"s1"}, 2, 0},
          {"Mr. Bounderby", {}, {"s1"}, 2, 0}}},
        {"unless one of the same title is far the most mentioned",
         {{"s1", "met Master Charley Bates, met Master Charley Bates, met Master Charley Bates, met Master Charley "
                 "Bates, met Master Charley Bates, met Master Charley Bates, met Master Charley Bates, met Master "
                 "Charley Bates, met Master Charles Bates, met Master Charles Bates, met Master Bates, met Master Bates"}},
         {{"Master Charley Bates", {"Master Bates"}, {"s1"}, 10, 0}, {"Master Charles Bates", {}, {"s1"}, 2, 0}}},
        {"a short name joins the most mentioned entry that holds it, and a titled surname named far more "
         "often than the full name is another person",
         {{"s1", "met Mr. John Knightley, met Mr. John Knightley, met Mr. Knightley, met Mr. Knightley, "
                 "met Mr. Knightley, met Mr. Knightley, met Mr. Knightley, met Mr. Knightley, met Mr. Knightley, "
                 "met Knightley, met Knightley"}},
         {{"Mr. Knightley", {"Knightley"}, {"s1"}, 9, 0}, {"Mr. John Knightley", {}, {"s1"}, 2, 0}}},
        {"a married woman's name is not her husband's, a bare surname is rather his, and his mother, named "
         "far more often, is not his wife",
         {{"s1", "met Mrs. Newland Archer, met Mrs. Newland Archer, met Newland Archer, met Newland Archer, "
                 "met Mrs. Archer, met Mrs. Archer, met Mrs. Archer, met Mrs. Archer, met Mrs. Archer, "
                 "met Mrs. Archer, met Mrs. Archer, met Archer, met Archer"}},
         {{"Mrs. Archer", {}, {"s1"}, 7, 0}, {"Newland Archer", {"Archer"}, {"s1"}, 4, 0},
          {"Mrs. Newland Archer", {}, {"s1"}, 2, 0}}},
        {"a married woman's surname is not a man's full name",
         {{"s1", "met Newland Archer, met Newland Archer, met Mrs. Archer, met Mrs. Archer, met Mrs. Archer"}},
         {{"Mrs. Archer", {}, {"s1"}, 3, 0}, {"Newland Archer", {}, {"s1"}, 2, 0}}},
        {"a bare surname is a married woman's when no one else has it",
         {{"s1", "met Mrs. Sparsit, met Mrs. Sparsit, met Sparsit, met Sparsit"}},
         {{"Mrs. Sparsit", {"Sparsit"}, {"s1"}, 4, 0}}},
        {"a verb before a title is no part of the name",
         {{"s1", "x. \"Fetch Mr. Bounderby!\" \"Fetch Mr. Bounderby!\" she met Mr. Bounderby"}},
         {{"Mr. Bounderby", {}, {"s1"}, 3, 0}}},
        {"a saint's name takes no one, and with no one speaking is a place",
         {{"s1", "she lived in Ottery St. Mary, near Ottery St. Mary; met St. Mary, met Mary, met Mary"}},
         {{"Mary", {}, {"s1"}, 2, 0}}},
    };
    // The whole list is compared, so these rows also prove what must be absent: "Fetch" is not
    // part of Mr. Bounderby, and no entry appears for Ottery St. Mary although it is written
    // twice.
    for (const auto& row : cases) EXPECT_EQ(summarise(extract(row.scenes, "en")), row.expected) << row.label;
}

// A clause written `count` times, a space after each.
std::string times(int count, const std::string& clause) {
    // The space after the last clause lets callers append the next clause directly: times(2, "met
    // Mr. Sikes,") gives "met Mr. Sikes, met Mr. Sikes, ". Clauses ending in a comma stay in one
    // sentence, those ending in a full stop start a new one. A count of zero gives an empty text.
    std::string text;
    for (int written = 0; written < count; ++written) text += clause + " ";
    return text;
}

// Text that says "she" (or "he") after a name three times: what the whole
// text shows of the name's sex.
std::string three_times(const std::string& clause) { return times(3, clause); }

// One entry never holds a man's and a woman's title, and a short name does
// not tie two people together through a rarely used full name.
TEST(Extract, TitledNamesKeepToOneSex) {
    // The repeat counts are chosen to fall on one side of a rule, so change them with care. Mr.
    // Sikes at 21 against 2 for Mr. William Sikes joins the untitled Bill Sikes, giving 23; Mr.
    // Gradgrind at only 7 against 2 joins no one. Regina goes to Regina Beaufort because the full
    // names stand at 8 against 2; if the 4 mentions of Dallas that joined Regina Dallas counted
    // too, it would be 8 against 6. Sharing a scene matters as well: Dallas, used only in s2,
    // stays apart from Regina Dallas, while Sikes, met once beside Bill in s1, joins Bill Sikes.
    const ExtractCase cases[] = {
        {"where a surname takes a man's and a woman's title, a full name of unknown sex takes neither",
         {{"s1", "met Augusta Welland, met Augusta Welland, met Mr. Welland, met Mr. Welland, met Miss Welland, "
                 "met Miss Welland, met Miss Welland"}},
         {{"Miss Welland", {}, {"s1"}, 3, 0}, {"Augusta Welland", {}, {"s1"}, 2, 0},
          {"Mr. Welland", {}, {"s1"}, 2, 0}}},
        {"pronouns show the full name's sex",
         {{"s1", three_times("met Ann Welland, and she left.") +
                     "met Mr. Welland, met Mr. Welland, met Miss Welland, met Miss Welland"}},
         {{"Ann Welland", {"Miss Welland"}, {"s1"}, 5, 0}, {"Mr. Welland", {}, {"s1"}, 2, 0}}},
        {"a surname of one sex joins the full name without a title, not a rare other person's under the same title",
         {{"s1", "met Bill Sikes, met Bill Sikes, met Mr. William Sikes, met Mr. William Sikes, " +
                     times(21, "met Mr. Sikes,")}},
         {{"Bill Sikes", {"Mr. Sikes"}, {"s1"}, 23, 0}, {"Mr. William Sikes", {}, {"s1"}, 2, 0}}},
        {"where another person under the same title is named often, the full name without a title may be "
         "either, and the titled surname joins none",
         {{"s1", "met Tom Gradgrind, met Tom Gradgrind, met Mr. Thomas Gradgrind, met Mr. Thomas Gradgrind, " +
                     times(7, "met Mr. Gradgrind,")}},
         {{"Mr. Gradgrind", {}, {"s1"}, 7, 0}, {"Mr. Thomas Gradgrind", {}, {"s1"}, 2, 0},
          {"Tom Gradgrind", {}, {"s1"}, 2, 0}}},
        {"a full name of unknown sex must be far the most named of its word",
         {{"s1", three_times("met Sissy Jupe, and she left.") +
                     "met Cecilia Jupe, met Cecilia Jupe, met Signor Jupe, met Signor Jupe"}},
         {{"Sissy Jupe", {}, {"s1"}, 3, 0}, {"Cecilia Jupe", {}, {"s1"}, 2, 0}, {"Signor Jupe", {}, {"s1"}, 2, 0}}},
        {"a bare word does not join a rare full name it is used apart from",
         {{"s1", "met Regina Dallas, met Regina Dallas, met Regina, met Regina, met Regina, met Regina, met Regina, "
                 "met Regina, met Regina, met Regina, met Regina"},
          {"s2", "met Dallas, met Dallas, met Dallas, met Dallas, met Dallas, met Dallas, met Dallas, met Dallas, "
                 "met Dallas"}},
         {{"Regina Dallas", {"Regina"}, {"s1"}, 11, 0}, {"Dallas", {}, {"s2"}, 9, 0}}},
        {"a married woman's surname joins her name under that title",
         {{"s1", "met Mrs. Cecil Forrester, met Mrs. Cecil Forrester, met Mrs. Forrester, met Mrs. Forrester"}},
         {{"Mrs. Cecil Forrester", {"Mrs. Forrester"}, {"s1"}, 4, 0}}},
        {"a married woman's title leaves a surname to the men",
         {{"s1", "met Josiah Bounderby, met Josiah Bounderby, met Mr. Bounderby, met Mr. Bounderby, "
                 "met Mrs. Bounderby, met Mrs. Bounderby"}},
         {{"Josiah Bounderby", {"Mr. Bounderby"}, {"s1"}, 4, 0}, {"Mrs. Bounderby", {}, {"s1"}, 2, 0}}},
        {"a joined name tells the full name's sex to the names that come after",
         {{"s1", "met Rose Maylie, met Rose Maylie, met Miss Rose, met Miss Rose, met Miss Maylie, met Miss Maylie, "
                 "met Mr. Maylie, met Mr. Maylie"}},
         {{"Rose Maylie", {"Miss Rose", "Miss Maylie"}, {"s1"}, 6, 0}, {"Mr. Maylie", {}, {"s1"}, 2, 0}}},
        {"a short name joins the entry whose own names are most mentioned, whatever joined it first",
         {{"s1", "met Regina Dallas, met Regina Dallas, " + times(8, "met Regina Beaufort,") +
                     "met Dallas, met Dallas, met Dallas, met Dallas, met Regina, met Regina"}},
         {{"Regina Beaufort", {"Regina"}, {"s1"}, 10, 0}, {"Regina Dallas", {"Dallas"}, {"s1"}, 6, 0}}},
        {"a bare word used apart from a rare full name joins it when nothing else links the full name",
         {{"s1", "met Tom Chitling, met Tom Chitling"},
          {"s2", "met Tom, met Tom, met Tom, met Tom, met Tom, met Tom, met Tom, met Tom, met Tom"}},
         {{"Tom Chitling", {"Tom"}, {"s1", "s2"}, 11, 0}}},
        {"but joins one it is used with",
         {{"s1", "met Bill Sikes, met Bill Sikes, met Bill, met Bill, met Bill, met Bill, met Bill, met Bill, "
                 "met Bill, met Bill, met Bill, met Sikes"},
          {"s2", "met Sikes, met Sikes, met Sikes, met Sikes, met Sikes, met Sikes, met Sikes, met Sikes, met Sikes"}},
         {{"Bill Sikes", {"Bill", "Sikes"}, {"s1", "s2"}, 21, 0}}},
    };
    // The scene lists matter in this table: Tom Chitling must gain s2 from the bare Tom, while
    // Regina Dallas must not gain it from Dallas.
    for (const auto& row : cases) EXPECT_EQ(summarise(extract(row.scenes, "en")), row.expected) << row.label;

    // The same situation in four languages: a full name followed three times by a pronoun, then a
    // man's and a woman's titled surname twice each. The pronoun must send the title of its own
    // sex to the full name and leave the other title alone. In French, "elle" gives Jeanne Dupont
    // 3 mentions, Mlle Dupont brings 2 more, and M. Dupont stays with his 2.
    const struct {
        const char* label;
        // Handed to extract, which needs it to know the titles and pronouns of the text.
        const char* language;
        std::string text;
        std::vector<std::string> names;  // canonical names found, each with its aliases after a colon
    } languages[] = {
        {"French", "fr", three_times("il vit Jeanne Dupont, et elle rit.") +
                             "il vit Mlle Dupont, il vit Mlle Dupont, il vit M. Dupont, il vit M. Dupont",
         {"Jeanne Dupont: Mlle Dupont", "M. Dupont:"}},
        {"German", "de", three_times("er sah Hans Müller, und er lachte.") +
                             "er sah Herr Müller, er sah Herr Müller, er sah Fräulein Müller, er sah Fräulein Müller",
         {"Hans Müller: Herr Müller", "Fräulein Müller:"}},
        {"Spanish", "es", three_times("vio a Ana García, y ella rió.") +
                              "vio a Srta. García, vio a Srta. García, vio a Sr. García, vio a Sr. García",
         {"Ana García: Srta. García", "Sr. García:"}},
        {"Russian", "ru", three_times("он видел Анна Шульц, и она смеялась.") +
                              "он видел Госпожа Шульц, он видел Госпожа Шульц, он видел Господин Шульц, он видел "
                              "Господин Шульц",
         {"Анна Шульц: Госпожа Шульц", "Господин Шульц:"}},
    };
    for (const auto& row : languages) {
        std::vector<std::string> names;
        // Each text is a single scene, so only names and aliases are compared, not counts or
        // scenes.
        for (const auto& character : extract({{"s1", row.text}}, row.language)) {
            // The colon is written even when there is no alias, so a name left alone reads "M.
            // Dupont:". Aliases follow with only a space between them, which stays readable here
            // because no row expects more than one.
            std::string name = character.canonical_name + ":";
            for (const auto& alias : character.aliases) name += " " + alias;
            names.push_back(name);
        }
        // The order counts too: the full name comes first with 5 mentions, the other title second
        // with 2.
        EXPECT_EQ(names, row.names) << row.label;
    }
}

// Each entry as "name: alias, alias", most mentioned first.
std::vector<std::string> cast_of(const std::string& text, std::string_view language = "en") {
    // Puts the whole text into one scene and drops counts and scene ids, so rules that depend on
    // names sharing a scene see all of them together. The counts still show indirectly, through
    // the order of the entries.
    std::vector<std::string> cast;
    for (const auto& character : extract({{"s1", text}}, language)) {
        std::string entry = character.canonical_name + ":";
        for (std::size_t index = 0; index < character.aliases.size(); ++index) {
            // A space before the first alias, a comma and a space before later ones: "Edna
            // Pontellier:" grows to "Edna Pontellier: Edna, Mrs. Pontellier". An entry without
            // aliases keeps its bare colon, and the expected texts must have it too.
            entry += (index == 0 ? " " : ", ") + character.aliases[index];
        }
        cast.push_back(entry);
    }
    return cast;
}

// Like ExtractCase, but with a single text and a language of its own, for rows where only the
// grouping of the names matters.
struct CastCase {
    const char* label;
    std::string_view language;
    std::string text;
    // In the form cast_of writes, in the order of the result.
    std::vector<std::string> expected;
};

// A merge cannot be undone in the review while a split can: a short form
// joins a full name only where the text gives it to no one else.
TEST(Extract, AShortFormJoinsNoOneElsesFullName) {
    // Each row gives a short form one tempting full name and a sign in the text that it belongs to
    // someone else, or that it does not. The sign may be the pronoun: Edna Pontellier is followed
    // by "she", so she takes Mrs. Pontellier and leaves Mr. Pontellier. It may be two people in
    // one sentence: "Miss Dashwood kissed Marianne." keeps Miss Dashwood out of Marianne Dashwood
    // though both are women, while the bare Marianne still joins. Or the surname is shared: Sholto
    // joins neither Thaddeus nor Bartholomew, who have 3 and 2 mentions.
    const CastCase cases[] = {
        {"father and son sharing a surname: the son's name is not the father's full name", "en",
         times(6, "Mr. Gradgrind nodded.") + "\"Good day, Tom Gradgrind,\" said Bounderby. \"Come, Tom Gradgrind,\" "
             "said Bounderby. she saw young Tom, and young Tom saw her. " +
             times(3, "she met Tom, and he smiled."),
         {"Mr. Gradgrind:", "Tom:", "Tom Gradgrind:", "Bounderby:"}},
        {"husband and wife: the wife's title joins her own full name", "en",
         times(2, "Mr. Pontellier read.") + times(2, "Mrs. Pontellier sang.") +
             times(3, "she met Edna Pontellier, and she smiled.") + times(2, "she met Edna, and she waved."),
         {"Edna Pontellier: Edna, Mrs. Pontellier", "Mr. Pontellier:"}},
        {"two sisters as Miss X: the elder's title is not the younger's full name", "en",
         times(2, "Miss Dashwood kissed Marianne.") + times(3, "she met Marianne Dashwood, and she laughed.") +
             times(2, "she met Miss Dashwood, and she sang."),
         {"Marianne Dashwood: Marianne", "Miss Dashwood:"}},
        {"a father's and a brother's rank is not a daughter's name", "en",
         times(2, "General Tilney frowned.") + times(2, "Captain Tilney rode.") +
             times(3, "she met Eleanor Tilney, and she smiled.") + times(2, "Miss Tilney read."),
         {"Eleanor Tilney: Miss Tilney", "Captain Tilney:", "General Tilney:"}},
        {"an uncle seen with his nephew: the given name tells whose the full name is", "en",
         times(2, "Mr. Churchill scolded Frank.") + times(3, "she met Frank Churchill, and he bowed.") +
             times(2, "they met Mr. Churchill."),
         {"Frank Churchill: Frank", "Mr. Churchill:"}},
        {"a married woman's title with one name holds her surname, not another woman's given name", "en",
         times(2, "Mrs. Manson Mingott sat.") + times(2, "Mrs. Manson came.") +
             times(3, "she met Medora Manson, and she laughed."),
         {"Medora Manson: Mrs. Manson", "Mrs. Manson Mingott:"}},
        {"a surname two brothers share stays its own", "en",
         times(3, "she met Thaddeus Sholto.") + times(2, "she met Bartholomew Sholto.") + times(2, "she met Sholto."),
         {"Thaddeus Sholto:", "Bartholomew Sholto:", "Sholto:"}},
        {"a word for kin gives a sex: the late husband is not his widow", "en",
         times(3, "Bitzer called Mother Sparsit.") + times(2, "she spoke of Mr. Sparsit."),
         {"Mother Sparsit:", "Mr. Sparsit:"}},
        {"a bare name of one sex does not join a full name of the other", "en",
         times(3, "she met Kitty Hale, and she smiled.") + times(3, "she met Hale, and he nodded."),
         {"Kitty Hale:", "Hale:"}},
        {"an aunt by her title and by the word for kin is not her niece", "en",
         times(2, "Lady Otway sighed.") + times(2, "Aunt Fenwick sighed.") +
             times(3, "she met Cassandra Otway, and she smiled.") + times(3, "she met Jane Fenwick, and she smiled.") +
             times(2, "she met Lady Otway, and she frowned.") + times(2, "she met Aunt Fenwick, and she frowned."),
         {"Lady Otway:", "Cassandra Otway:", "Jane Fenwick:", "Aunt Fenwick:"}},
        {"a rank joins the full name under the same rank", "en",
         times(2, "Captain Wentworth bowed.") + times(2, "Captain Frederick Wentworth bowed.") +
             times(2, "she met Anne Elliot."),
         {"Captain Frederick Wentworth: Captain Wentworth", "Anne Elliot:"}},
        {"a French son and father", "fr",
         times(6, "M. Dupont hocha la tête.") + "« Bonjour, Jean Dupont », dit Lebrun. « Viens, Jean Dupont », dit "
             "Lebrun. elle vit le jeune Jean, et le jeune Jean la vit. " +
             times(7, "elle vit Jean, et il sourit."),
         {"Jean:", "M. Dupont:", "Jean Dupont:", "Lebrun:"}},
        {"German sisters", "de",
         times(2, "Fräulein Weber lächelte Marie an.") + times(3, "„Ja“, sagte Marie Weber, und Marie Weber lachte.") +
             times(2, "„Nein“, sagte Fräulein Weber."),
         {"Marie Weber: Marie", "Fräulein Weber:"}},
    };
    // A wrong merge shows as an alias too many and an entry too few, a missed one as the reverse.
    for (const auto& row : cases) EXPECT_EQ(cast_of(row.text, row.language), row.expected) << row.label;
}

// The names of one person fold where nothing shows two: a title in another
// language's form, and a titled name with the rare formal full name under
// the same title.
TEST(Extract, TitleVariantsAndFormalNamesFold) {
    // The counterweight to the tables above: stricter rules against merging must still let these
    // fold. Forms of one title fold under the commoner one, so Herr Krause with 3 takes Mr. Krause
    // with 2, and Sr. Ruiz takes Señor Ruiz. A full name wins over a commoner titled surname: Miss
    // Mary Morstan, met twice, takes the 21 mentions of Miss Morstan. Mr. Knightley, at 7 against
    // 2, had to stay apart from Mr. John Knightley, so a change to how frequency is weighed has to
    // satisfy both tables.
    const CastCase cases[] = {
        {"Monsieur, Mr. and the full name", "en",
         "met Monsieur Poirot, met Monsieur Poirot, met Mr. Poirot, met Mr. Poirot, met Mr. Poirot, met Hercule Poirot, "
         "met Hercule Poirot",
         {"Hercule Poirot: Mr. Poirot, Monsieur Poirot"}},
        {"Herr and Mr.", "en", "met Herr Krause, met Herr Krause, met Herr Krause, met Mr. Krause, met Mr. Krause",
         {"Herr Krause: Mr. Krause"}},
        {"Miss and her formal name", "en", times(21, "met Miss Morstan,") + "met Miss Mary Morstan, met Miss Mary Morstan",
         {"Miss Mary Morstan: Miss Morstan"}},
        {"Mr. and his formal name", "en", times(21, "met Mr. Marvel,") + "met Mr. Thomas Marvel, met Mr. Thomas Marvel",
         {"Mr. Thomas Marvel: Mr. Marvel"}},
        {"Señor and Sr. in Spanish", "es", "vio a Señor Ruiz, vio a Señor Ruiz, vio a Sr. Ruiz, vio a Sr. Ruiz, vio a Sr. Ruiz",
         {"Sr. Ruiz: Señor Ruiz"}},
        {"Madame and Mme in French", "fr", "il vit Madame Roux, il vit Madame Roux, il vit Mme Roux, il vit Mme Roux, il vit Mme Roux",
         {"Mme Roux: Madame Roux"}},
    };
    // The language differs by row: Señor and Madame are tested in Spanish and French text,
    // Monsieur and Herr in English text.
    for (const auto& row : cases) EXPECT_EQ(cast_of(row.text, row.language), row.expected) << row.label;
}

// A few scenes of varied text, large enough to fill hash tables in different
// orders if anything depended on them.
std::vector<SceneInput> varied_scenes() {
    // All eight are given the surname Smith below and also appear by first name alone, so
    // resolution has many full names that share a word to choose between.
    const char* names[] = {"Anna", "Boris", "Clara", "Dmitri", "Elena", "Fyodor", "Galina", "Hugo"};
    std::vector<SceneInput> scenes;
    for (int scene = 0; scene < 12; ++scene) {
        std::string text;
        for (int line = 0; line < 40; ++line) {
            const char* first = names[(scene * 3 + line) % 8];
            const char* second = names[(scene + line * 5) % 8];
            text += "then " + std::string(first) + " met " + second + " Smith, and " + second + ".\n";
            if (line % 7 == 0) text += std::string(first) + " said nothing.\n";
        }
        scenes.push_back({"scene-" + std::to_string(scene), text});
    }
    return scenes;
}

TEST(Extract, GivesTheSameResultEveryTime) {
    const auto scenes = varied_scenes();
    const auto first = extract(scenes, "en");
    // Without this, a run that found nobody would pass, since empty results are equal to each
    // other.
    ASSERT_FALSE(first.empty());
    // Compares the full results rather than their summaries, so a difference in any field that
    // ExtractedCharacter compares, or in the order of the entries, fails the test.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(extract(scenes, "en"), first);
}

}  // namespace
}  // namespace pelmora::extractor
