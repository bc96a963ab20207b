// Names that are no people, told by where the whole text puts them: openers
// of sentences and quotations, places, nationalities and common nouns, their
// plurals, words the text also writes in lower case, forms of address. Each
// text names one person beside them, who must stay.
#include "extractor/extract.hpp"
#include "extractor/german_story.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

// One row of a table test: a short text in one language and the full set of names extract must
// find in it. Rows are filled by position, and label, language and text each accept a string
// literal, so a row with two of them swapped still compiles and only shows up as a failing or
// meaningless case.
struct EvidenceCase {
    // Streamed into the failure message, it is what tells one row of the table from another, so
    // each row needs wording of its own.
    const char* label;
    // A view that owns nothing. The rows point it at string literals, which last for the whole
    // run; a view of a temporary string would dangle by the time the loop reads it.
    std::string_view language;
    // UTF-8 text, with \n where a row needs a line of its own. The break matters: "Geneva said
    // no." standing on its own line is counted as dialogue, which the same words inside running
    // narration would not clearly be.
    std::string text;
    // Compared whole, so a surplus name fails the row just as a missing one does. An empty list
    // demands that nothing is found, as in the row where Geneva speaks only once.
    std::vector<std::string> expected;  // the canonical names found, in byte order
};

// Runs the extractor over a single entry, "s1", so that all the evidence for or against a name
// comes from this one text. The language code is passed through unchanged and picks the rules the
// row is about. Only canonical names come back; whatever else extract reports about a character is
// not checked here.
std::vector<std::string> names_found(const std::string& text, std::string_view language) {
    std::vector<std::string> names;
    // The names are copied out, so the result does not depend on the lifetime of what extract
    // returns. Duplicates are kept on purpose of the comparison: two characters that share a
    // canonical name give two entries and fail a row that expects one.
    for (const auto& character : extract({{"s1", text}}, language)) names.push_back(character.canonical_name);
    // Sorting makes the comparison independent of the order in which extract lists its characters.
    // The order is by bytes, so "Mrs. Hill" comes before "Walter Hill", and a new row must list
    // its expected names the same way.
    std::sort(names.begin(), names.end());
    return names;
}

// Several rows work in pairs that differ by one piece of evidence, so a change to a weight tends
// to break one half. Geneva follows "to" twice in both of its dialogue rows: with one spoken line
// it is dropped, with two it stays. Father is dropped while the text also writes "father", and
// stays once a line "Father said no." is added. Hyde Park falls to its last word, but Walter Hill
// stays because "Mrs. Hill" shows Hill to be a surname.
TEST(PersonEvidence, NamesThatStandWhereNoPersonStandsAreDropped) {
    // Narration mostly starts its sentences in lower case, which keeps openers such as "she" and
    // "he" from becoming capitalised candidates beside the word under test. The person added to
    // most rows, such as Anna, Marie or Juan, guards against a rule that passes by dropping
    // everything. When adding a row, give that person enough evidence to stay: the German rows,
    // where nouns are capitalised too, let Anna speak ("sagte Anna") as well as act.
    const EvidenceCase cases[] = {
        {"a word that only opens quotations", "en",
         "\"Stop!\" he cried. \"Stop, I say.\" \"Stop it.\" she met Anna, and Anna smiled.", {"Anna"}},
        {"a place after prepositions", "en",
         "she lived in Geneva with Anna; he went to Geneva, wrote from Geneva and loved Geneva. he met Anna.",
         {"Anna"}},
        {"a Spanish place", "es",
         "vivía en Madrid; salió desde Madrid y quería Madrid, pero Madrid dormía. vio a Juan, y Juan rió.",
         {"Juan"}},
        {"a French place", "fr",
         "il alla en Bretagne, revint vers Bretagne; il aimait Bretagne et Bretagne l'aimait. il vit Marie, et Marie rit.",
         {"Marie"}},
        {"a German place", "de",
         "er fuhr nach Berlin und kam aus Berlin; er liebte Berlin, und Berlin schlief. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna"}},
        {"a Russian place", "ru",
         "он поехал в Москву, потом опять в Москву; любил Москву, и Москву любили все. он встретил Анну, потом Анну.",
         {"Анну"}},
        {"a nationality between a determiner and a noun", "en",
         "a young American came; the pretty American stayed; a little American left; she loved American songs "
         "and American candy. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"a nationality after articles", "en",
         "an Italian came; the Italian left; she met Italian friends, loved Italian songs, sang Italian airs, ate "
         "Italian food, read Italian books and wore Italian silk. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"the plural of a nationality", "en",
         "an American came; the American stayed; she loved American songs and American candy. she met Americans, "
         "and Americans met Anna; Anna smiled.",
         {"Anna"}},
        {"a German noun takes determiners", "de",
         "Sie hatte keine Zeit. Die Zeit verging, und Zeit heilt; seine Zeit kam. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna"}},
        {"a word written in lower case elsewhere", "en",
         "she told Father, and Father nodded. her father was old; a father knows; father said so. she met Anna, "
         "and Anna smiled.",
         {"Anna"}},
        {"the end of a longer name", "en",
         "he spoke in the House of Commons and to the House of Commons; Commons knew it. she met Anna, and Anna "
         "smiled.",
         {"Anna"}},
        {"a preposition between a determiner and a name", "en",
         "I found a note from Elsie, and I thought of Elsie.", {"Elsie"}},
        {"a noun for a person between a determiner and a name", "en",
         "she met my brother Jem, and my brother Jem came; her friend Jem left.", {"Jem"}},
        {"a title makes a person wherever the name stands", "en",
         "she went to Mrs. Walker, at Mrs. Walker's, from Mrs. Walker, and to Mrs. Walker.", {"Mrs. Walker"}},
        {"a line of dialogue makes a person of a word", "en",
         "she told Father, and Father nodded. her father was old; a father knows; father said so.\nFather said no.\n",
         {"Father"}},
        // Signs of a person weighed against a place's uses.
        {"one line of dialogue does not make a place a person", "en",
         "she went to Geneva, and to Geneva.\nGeneva said no.\n", {}},
        {"a town named mostly after prepositions, with a speech verb beside it", "en",
         "we drove to Lancy, lived in Lancy, came from Lancy, sat at Lancy, walked to Lancy, slept in Lancy, and "
         "Lancy said nothing. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"a person spoken to often, who speaks", "en",
         "she wrote to Geneva, and to Geneva.\nGeneva said no.\nGeneva said yes.\n", {"Geneva"}},
        {"a speech verb that reports about a place shows no speaker", "en",
         "he said Coketown was busy, in a town called Coketown; she lived in Coketown, near Coketown. she met Anna, "
         "and Anna smiled.",
         {"Anna"}},
        // Prepositions and nouns that put a place after them.
        {"a place after a preposition a person seldom follows", "en",
         "she walked along Cheapside. Cheapside was loud, and Cheapside slept, and Cheapside woke. she met Anna, "
         "and Anna smiled.",
         {"Anna"}},
        {"but not before a possessive", "en",
         "she sat in Anna's room, and in Anna's chair; Anna slept, and Anna woke.", {"Anna"}},
        {"a French street", "fr",
         "il passa rue Royale, puis rue Royale encore; Royale brillait, et Royale dormait. il vit Marie, et Marie rit.",
         {"Marie"}},
        {"a Spanish street", "es",
         "cruzó calle Mayor, luego calle Mayor; Mayor brillaba y Mayor dormía. vio a Juan, y Juan rió.", {"Juan"}},
        {"a German town one goes through", "de",
         "er ging durch Wien, dann durch Wien; Wien lachte, und Wien schlief. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna"}},
        {"a Russian street", "ru",
         "он шёл по улице Гороховой, потом по улице Гороховой; Гороховой конец. он встретил Анну, потом Анну.",
         {"Анну"}},
        {"a town named after a noun of places", "en",
         "the town of Lancy, near the harbour of Lancy; and Lancy slept, and Lancy woke. she met Anna, and Anna "
         "smiled.",
         {"Anna"}},
        {"French places after à, au and aux", "fr",
         "il alla à Paris, vécut à Paris, revint au Havre et au Havre encore; Paris dormait. il parla à Jeanne, et "
         "Jeanne rit. « Non », dit Jeanne.",
         {"Jeanne"}},
        {"Italian places after a and da", "it",
         "andò a Roma, visse a Roma, tornò da Roma; Roma dormiva. vide Marco, e Marco rise. «No», disse Marco.",
         {"Marco"}},
        {"a French town named after a noun of places", "fr",
         "il aimait la ville de Lyon et le port de Lyon; il vit Lyon, et Lyon dormait. il vit Marie, et Marie rit.",
         {"Marie"}},
        // Place nouns that end or open a name.
        {"a park", "en", "she loved Hyde Park, and Hyde Park loved her. she met Anna, and Anna smiled.", {"Anna"}},
        {"unless the text puts its last word after a person's title", "en",
         "she met Walter Hill, then Walter Hill; and Mrs. Hill came, and Mrs. Hill left.",
         {"Mrs. Hill", "Walter Hill"}},
        {"a French castle", "fr", "il aimait Château Gaillard, et Château Gaillard brillait. il vit Marie, et Marie rit.",
         {"Marie"}},
        {"a German castle", "de", "er liebte Schloss Tegel, und Schloss Tegel gefiel ihm. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna"}},
        {"a Spanish gate", "es", "amaba Puerta Cerrada, y Puerta Cerrada dormía. vio a Juan, y Juan rió.", {"Juan"}},
        {"a Russian avenue", "ru", "он любил Невский Проспект, и Невский Проспект спал. он встретил Анну, потом Анну.",
         {"Анну"}},
        // Nationalities, languages and faiths, where the language capitalises them.
        {"an English nationality", "en", "she loved English songs, and English tea. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"a faith", "en", "he swore as a good Christian, and Christian kings agreed. she met Anna, and Anna smiled.",
         {"Anna"}},
        {"a French people", "fr", "il croisa Anglais, puis Anglais encore. il vit Marie, et Marie rit.", {"Marie"}},
        {"a German language", "de", "er sprach Englisch, und Englisch verstand sie. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna"}},
        // A saint's name with no one speaking.
        {"a church", "en", "the bell of St. Paul's rang, and St. Paul's clock struck. she met Anna, and Anna smiled.",
         {"Anna"}},
        // Forms of address.
        {"a word that mostly addresses someone", "en",
         "\"Do not fear, Sahib,\" he said. \"Yes, Sahib.\" \"Go, Sahib!\" she met Anna, and Anna smiled.", {"Anna"}},
        {"a name called at the start of a quotation stays", "en",
         "Emma was at home. \"And Emma, what do you say?\" \"And Emma, come!\"", {"Emma"}},
        {"French", "fr", "« Oui, Sire. » « Non, Sire ! » il vit Marie, et Marie rit.", {"Marie"}},
        {"German", "de", "„Ja, Meister.“ „Nein, Meister!“ „Ja“, sagte Anna, und Anna lachte.", {"Anna"}},
        {"Spanish", "es", "—Sí, Maestro. —No, Maestro. vio a Juan, y Juan rió.", {"Juan"}},
        {"Russian", "ru", "— Да, Барин. — Нет, Барин! он встретил Анну, потом Анну.", {"Анну"}},
    };
    // EXPECT_EQ, unlike ASSERT_EQ, lets the loop go on, so one run reports every failing row. The
    // names are compared in the form the text uses: the Russian rows expect the accusative "Анну",
    // not a nominative the text never shows, and "Mrs. Walker's" must fold into "Mrs. Walker"
    // rather than add a second name.
    for (const auto& row : cases) EXPECT_EQ(names_found(row.text, row.language), row.expected) << row.label;
}

// What shows a person: being called ("Listen, Jake,"), whoever else the
// name is never given to, and a title written in lower case before it ("la
// señora Dulcinea"), whatever place follows the name.
TEST(PersonEvidence, CallsAndLowerCaseTitlesShowAPerson) {
    // Calls alone do not settle a name. McBride is called three times and stays, while Sahib, also
    // called three times, is dropped in the test above, so a change to how calls count has to
    // satisfy both. Jake is named only inside quotations, four times, and never as the one who
    // speaks; Bill stays through "said Bill".
    const EvidenceCase cases[] = {
        {"a narrator the others call by name", "en",
         "\"Listen, Jake,\" she said. I did not answer. \"Come on, Jake.\" I went out with her. \"You are a "
         "fool, Jake,\" said Bill, and I laughed. \"Good night, Jake!\" said Bill.",
         {"Bill", "Jake"}},
        {"a porter called at the gate", "en",
         "\"Open it, McBride,\" he said. \"Not tonight, McBride?\" I asked. \"Come now, McBride!\"", {"McBride"}},
        {"a French maid called by name", "fr", "« Viens, Nanette, » dit-il. « Non, Nanette ! » « Assez, Nanette. »",
         {"Nanette"}},
        {"a heroine named with her place", "es",
         "el caballero pensaba en su señora Dulcinea del Toboso, y juraba que la sin par Dulcinea del Toboso era la "
         "más hermosa. escribió una carta a la señora Dulcinea del Toboso, y el escudero llevó la carta de Dulcinea. "
         "nadie vio a la hermosa Dulcinea, pero todos hablaban de la señora Dulcinea.",
         {"Dulcinea"}},
    };
    // Dulcinea is named six times, three of them followed by "del Toboso" and three preceded by
    // "señora". The single expected name shows that neither the lower-case title nor the place
    // becomes part of the canonical name, and that the place yields no character of its own.
    for (const auto& row : cases) EXPECT_EQ(names_found(row.text, row.language), row.expected) << row.label;
}

// German capitalises every noun: only a person's evidence (speech, a call,
// the pronouns after a name that takes no article) makes a name, and a
// preposition never opens one ("zu Hause", "zu Gregor").
TEST(PersonEvidence, AGermanStoryKeepsItsPeopleAndNotItsNouns) {
    // Since the whole list is compared, a single capitalised noun that slips through fails the
    // test, as does losing either person. "Gregor" sorts before "Grete" because they first differ
    // at the fourth letter, g against t.
    EXPECT_EQ(names_found(std::string(kGermanStory), "de"), (std::vector<std::string>{"Gregor", "Grete"}));
}

// A weekday or a month is a person's name only where the text shows someone
// speaking more often than it shows a date.
TEST(PersonEvidence, WeekdaysAndMonthsNameWhoSpeaks) {
    // The same word is tried with opposite evidence. Sunday stays when "said Sunday" occurs twice
    // and no date does, and is dropped after "on Sunday", "last Sunday" and "Sunday morning" with
    // no speech. Speech is not the only sign that counts: "his wife May" and "my cousin May"
    // outweigh one "in May", and so do two calls, "Yes, May." and "No, May!".
    const EvidenceCase cases[] = {
        {"a weekday that speaks", "en",
         "\"Come,\" said Sunday. \"No,\" said Sunday. she met Anna, and Anna smiled.", {"Anna", "Sunday"}},
        {"a weekday that is a date", "en",
         "we met on Sunday, and again last Sunday; we left Sunday morning. she met Anna, and Anna smiled.", {"Anna"}},
        {"a month that speaks after its name", "en", "then May exclaimed, and May continued. she met Anna, and Anna smiled.",
         {"Anna", "May"}},
        {"a month as a date and a verb", "en",
         "it was May 5, and she left in May; \"May I?\" he asked, and May we? she met Anna, and Anna smiled.", {"Anna"}},
        {"a German weekday that speaks", "de", "„Nein“, sagte Sonntag. „Ja“, sagte Sonntag. „Ja“, sagte Anna, und Anna lachte.",
         {"Anna", "Sonntag"}},
        {"a German weekday that is a date", "de",
         "er wartete seit Sonntag, bis Sonntag, und kam Sonntag früh. „Ja“, sagte Anna, und Anna lachte.", {"Anna"}},
        {"a Spanish weekday that speaks", "es", "—No —dijo Domingo. —Sí —dijo Domingo. vio a Juan, y Juan rió.",
         {"Domingo", "Juan"}},
        {"a French weekday that speaks", "fr", "« Non », dit Mardi. « Oui », dit Mardi. il vit Marie, et Marie rit.",
         {"Mardi", "Marie"}},
        {"a month after a noun for a person", "en",
         "she met his wife May, and my cousin May; in May it rained. she met Anna, and Anna smiled.",
         {"Anna", "May"}},
        {"a month called in speech", "en",
         "\"Yes, May.\" \"No, May!\" he said; in May it rained. she met Anna, and Anna smiled.", {"Anna", "May"}},
        {"a Spanish weekday after a noun for a person", "es",
         "vio a su hermano Domingo, y a su primo Domingo. vio a Juan, y Juan rió.", {"Domingo", "Juan"}},
        {"a French weekday after a noun for a person", "fr",
         "il vit son frère Mardi, puis son ami Mardi. il vit Marie, et Marie rit.", {"Mardi", "Marie"}},
        {"a full name holding a month, and the month alone", "en",
         "she met May Welland, then May Welland; and May exclaimed, and May sighed, in May.",
         {"May Welland"}},
    };
    // In the last row May stands alone as the one who exclaims and sighs, and once as a date. Only
    // "May Welland" is expected, so the bare name must join the full one instead of being listed
    // as a second character, and the date must not add one either.
    for (const auto& row : cases) EXPECT_EQ(names_found(row.text, row.language), row.expected) << row.label;
}

}  // namespace
}  // namespace pelmora::extractor
