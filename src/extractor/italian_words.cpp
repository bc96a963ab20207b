// The words of Italian that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// The same short names as in the other language files, local to this one. kEither marks titles
// that do not settle the sex: "Avvocato" and "Ingegnere" are masculine in grammar but are used for
// women too.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// Several spellings share one common form: "Dott", "Dottor" and "Dottore" all count as "Doctor",
// and "Avv" as "Avvocato". "Dottoressa" and "Professoressa" keep forms of their own, because they
// do tell the sex and the shared "Doctor" and "Professor" rows do not.
constexpr TitleWord kTitles[] = {
    {"Sig", "Mister", kMan}, {"Sigg", "Mister", kMan}, {"Signor", "Mister", kMan}, {"Signore", "Mister", kMan},
    {"Signora", "Missus", kWoman, TitleRole::kMarried}, {"Signorina", "Miss", kWoman, TitleRole::kUnmarried}, {"Dott", "Doctor", kEither},
    {"Dottor", "Doctor", kEither}, {"Dottore", "Doctor", kEither}, {"Dottoressa", "Dottoressa", kWoman},
    {"Prof", "Professor", kEither}, {"Professore", "Professor", kEither},
    {"Professoressa", "Professoressa", kWoman}, {"Avv", "Avvocato", kEither}, {"Avvocato", "Avvocato", kEither},
    {"Ingegnere", "Ingegnere", kEither}, {"Capitano", "Capitano", kMan, kStanding}, {"Colonnello", "Colonnello", kMan, kStanding},
    {"Generale", "Generale", kMan, kStanding}, {"Sergente", "Sergente", kMan, kStanding}, {"Conte", "Conte", kMan},
    {"Contessa", "Contessa", kWoman}, {"Duca", "Duca", kMan}, {"Duchessa", "Duchessa", kWoman},
    {"Marchese", "Marchese", kMan}, {"Barone", "Barone", kMan}, {"Baronessa", "Baronessa", kWoman},
    {"Principe", "Principe", kMan}, {"Principessa", "Principessa", kWoman}, {"Regina", "Regina", kWoman},
    {"Fra", "Fra", kMan}, {"Monsignor", "Monsignor", kMan}, {"Mons", "Monsignor", kMan},
};

// Only the capitalised forms. The small ones ("lo zio Carlo") are handled by kPersonNouns, so a
// new kinship word may need an entry in both tables.
constexpr TitleWord kKinshipWords[] = {
    {"Padre", "Padre", kMan, kStanding}, {"Madre", "Madre", kWoman, kStanding}, {"Fratello", "Fratello", kMan, kStanding},
    {"Sorella", "Sorella", kWoman, kStanding}, {"Zio", "Zio", kMan, kStanding}, {"Zia", "Zia", kWoman, kStanding}, {"Nonno", "Nonno", kMan, kStanding},
    {"Nonna", "Nonna", kWoman, kStanding},
};

// Words that agree with a noun are listed form by form, as "Tutto", "Tutta", "Tutti" and "Tutte"
// are. "Il", "Lo" and "La" are too short for this table. With "Povero" here, "Povero Renzo" should
// count as "Renzo". Accents belong to the spelling: "Perché", "Già".
constexpr std::string_view kFunctionWords[] = {
    "Gli", "Uno", "Dei", "Degli", "Delle", "Della", "Dello", "Lei", "Loro", "Noi", "Voi", "Questo", "Questa",
    "Questi", "Queste", "Quello", "Quella", "Quelli", "Quelle", "Che", "Chi", "Cosa", "Dove", "Perché", "Quale",
    "Quali", "Quanto", "Quanta", "Però", "Poi", "Allora", "Dunque", "Quindi", "Anche", "Ancora", "Già",
    "Sempre", "Ecco", "Bene", "Molto", "Caro", "Povero", "Povera", "Suo", "Sua", "Suoi", "Mio",
    "Miei", "Mie", "Tuo", "Tua", "Nostro", "Nostra", "Vostro", "Vostra", "Tutto", "Tutta", "Tutti",
    "Tutte", "Niente", "Nulla", "Ogni", "Tra", "Senza", "Dopo", "Prima", "Sopra", "Sotto", "Verso", "Oppure",
    "Mentre", "Sebbene", "Benché", "Grazie", "Buongiorno", "Addio", "Eppure", "Forse",
};

// The five street words are also in kPlaceNouns, and four of them, without "Ponte", are in
// kStrongPlacePrepositions in lower case. Keep the three tables in mind when adding another.
constexpr std::string_view kStopNames[] = {
    // feasts, deities and exclamations; place names
    "Natale", "Pasqua", "Dio", "Cielo", "Via", "Piazza", "Ponte", "Corso", "Viale",
};

// "Vostra Maestà" shows the need: "Vostra" is a function word and is dropped, and what is left
// would look like a name. No sex is recorded, as "Maestà" and "Altezza" are feminine nouns used
// for men and women alike.
constexpr std::string_view kFormsOfAddress[] = {"Maestro", "Eccellenza", "Maestà", "Altezza"};

// Besides the plain articles, this holds prepositions fused with one: "del" is "di il", "nella" is
// "in la". "da" is the one bare preposition, and it is in kPlacePrepositions too.
constexpr std::string_view kNameArticles[] = {
    "il", "lo", "la", "gli", "le", "un", "una", "al", "del", "della", "degli", "delle", "dal", "dalla", "da",
    "nella", "nelle", "negli", "nello", "nel", "sulla", "sulle", "sugli", "sullo", "sul",
};

constexpr std::string_view kSpeechVerbs[] = {"disse", "chiese", "rispose", "sussurrò", "gridò", "mormorò"};

// "a Roma", "da Milano", "per Napoli": "a" and "da" take a person as well
// ("disse a Marco"), which the share of such uses leaves room for.
constexpr std::string_view kPlacePrepositions[] = {"in", "a", "da", "per", "verso"};
// These are street nouns and not prepositions, in the lower case of "via Garibaldi". Unlike the
// German pair of tables, this one shares no word with kPlacePrepositions.
constexpr std::string_view kStrongPlacePrepositions[] = {"via", "piazza", "corso", "viale"};

// These nouns need a link from kPlaceLinks after them: "città di Torino" is the noun, "di" and
// then the place. The noun has to be there because "di" alone stands before people just as well,
// as in "il libro di Marco".
constexpr std::string_view kPlaceNounsBeforeALink[] = {"città", "paese", "porto", "provincia", "isola"};
constexpr std::string_view kPlaceLinks[] = {"di"};

// In Italian such a noun comes before the name, as in "Piazza Navona" or "Lago Maggiore".
constexpr std::string_view kPlaceNouns[] = {
    "Via", "Piazza", "Ponte", "Corso", "Viale", "Palazzo", "Chiesa", "Monte", "Lago", "Porta", "Villa",
};

// With the titles written in lower case ("la signora Gina", "don Abbondio").
constexpr std::string_view kPersonNouns[] = {
    "fratello", "sorella", "padre", "madre", "figlio", "figlia", "moglie", "marito", "cugino", "cugina", "zio",
    "zia", "amico", "amica", "signor", "signore", "signora", "signorina", "don", "donna",
};

// A preposition: "il libro di Marco".
constexpr std::string_view kParticlesUsedAsWords[] = {"di"};

// One form serves both sexes, so there is no second entry as for the German adjective.
constexpr std::string_view kYoungerWords[] = {"giovane"};

// No possessives here, unlike the German table: "suo" and "sua" agree with the thing owned, so
// they do not tell whether the owner is a man or a woman.
constexpr std::string_view kMalePronouns[] = {"lui", "egli"};
// "lei" is also the polite "you", said to either sex, so within dialogue it need not mean a woman.
constexpr std::string_view kFemalePronouns[] = {"lei", "ella"};

// Italian usually leaves the subject out, since the verb ending shows the person, so "io" is rare
// even in a first-person story. The closing character keeps the start of a word such as "ionico"
// from matching.
constexpr std::string_view kFirstPersonSubject[] = {"io ", "io,", "io.", "io!"};
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}};

// Italian writers put articles before given names ("la Gina"): there are no
// determiners that would make a name a noun. Nationalities are written in
// lower case.
constexpr LanguageWordLists kItalian{
    .code = "it",
    .titles = kTitles,
    .kinship_words = kKinshipWords,
    .function_words = kFunctionWords,
    .stop_names = kStopNames,
    .forms_of_address = kFormsOfAddress,
    .calendar_names = {},
    .name_articles = kNameArticles,
    .speech_verbs = kSpeechVerbs,
    .determiners = {},
    .place_prepositions = kPlacePrepositions,
    .strong_place_prepositions = kStrongPlacePrepositions,
    .place_nouns_before_a_link = kPlaceNounsBeforeALink,
    .place_links = kPlaceLinks,
    .name_links = {},
    .place_nouns = kPlaceNouns,
    .nationalities = {},
    .date_words_before = {},
    .date_words_after = {},
    .person_nouns = kPersonNouns,
    .younger_words = kYoungerWords,
    .male_pronouns = kMalePronouns,
    .female_pronouns = kFemalePronouns,
    .particles_used_as_words = kParticlesUsedAsWords,
    .first_person = kFirstPerson,
};

}  // namespace

// In kItalian, the calendar and date tables are empty because Italian writes days and months in
// lower case, where they do not look like names. capitalises_nouns is left out and takes its
// default. Designated initialisers must follow the order in which the members are declared, so a
// new field has to go in its proper place.
const LanguageWordLists& italian_words() { return kItalian; }

}  // namespace pelmora::extractor
