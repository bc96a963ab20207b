// The words of French that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// Short names for the enumerators keep a title and its traits on one row. kEither stands for
// kNone, so a title such as "Docteur" or "Maître" says nothing about the sex of its bearer.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// The second column is one form shared by several spellings: "M", "Monsieur" and "Messieurs" all
// give "Mister", and "Mlle" and the English "Miss" both give "Miss". A new spelling of a listed
// title must repeat that form exactly, or it counts as another title. Abbreviations stand without
// their full stop. A row without a fourth value takes the default role.
constexpr TitleWord kTitles[] = {
    {"M", "Mister", kMan}, {"Monsieur", "Mister", kMan}, {"Messieurs", "Mister", kMan},
    {"Mme", "Missus", kWoman, TitleRole::kMarried}, {"Mmes", "Missus", kWoman, TitleRole::kMarried}, {"Madame", "Missus", kWoman, TitleRole::kMarried},
    {"Mesdames", "Missus", kWoman, TitleRole::kMarried}, {"Mlle", "Miss", kWoman, TitleRole::kUnmarried}, {"Mlles", "Miss", kWoman, TitleRole::kUnmarried},
    {"Mademoiselle", "Miss", kWoman, TitleRole::kUnmarried}, {"Maître", "Maître", kEither}, {"Docteur", "Doctor", kEither},
    {"Pr", "Professor", kEither}, {"Capitaine", "Capitaine", kMan, kStanding}, {"Général", "Général", kMan, kStanding},
    {"Commandant", "Commandant", kMan, kStanding}, {"Sergent", "Sergent", kMan, kStanding}, {"Abbé", "Abbé", kMan},
    {"Comte", "Comte", kMan}, {"Comtesse", "Comtesse", kWoman}, {"Duc", "Duc", kMan},
    {"Duchesse", "Duchesse", kWoman}, {"Marquise", "Marquise", kWoman}, {"Vicomte", "Vicomte", kMan},
    {"Vicomtesse", "Vicomtesse", kWoman}, {"Baronne", "Baronne", kWoman}, {"Princesse", "Princesse", kWoman},
    {"Roi", "Roi", kMan}, {"Reine", "Reine", kWoman}, {"Mgr", "Monseigneur", kMan},
    {"Monseigneur", "Monseigneur", kMan},
    // shared with English
    {"Baron", "Baron", kMan}, {"Marquis", "Marquis", kMan}, {"Prince", "Prince", kMan},
    {"Colonel", "Colonel", kMan, kStanding}, {"Lord", "Lord", kMan}, {"Lady", "Lady", kWoman, kStanding}, {"Sir", "Sir", kMan},
    {"Miss", "Miss", kWoman, TitleRole::kUnmarried},
};

// Unlike the titles, these words all carry kStanding. Their lower-case forms are in kPersonNouns,
// so a new kinship word needs an entry in both lists.
constexpr TitleWord kKinshipWords[] = {
    {"Père", "Père", kMan, kStanding}, {"Mère", "Mère", kWoman, kStanding}, {"Frère", "Frère", kMan, kStanding}, {"Sœur", "Sœur", kWoman, kStanding},
    {"Oncle", "Oncle", kMan, kStanding}, {"Tante", "Tante", kWoman, kStanding}, {"Cousin", "Cousin", kMan, kStanding}, {"Cousine", "Cousine", kWoman, kStanding},
};

// Capitalised as at the start of a sentence, and none shorter than three letters.
// kFrenchFunctionWords in function_words.cpp holds the same words in a separate array, so a change
// here does not reach that one.
constexpr std::string_view kFunctionWords[] = {
    "Les", "Une", "Des", "Aux", "Elle", "Elles", "Ils", "Nous", "Vous", "Lui", "Leur", "Leurs", "Son", "Ses",
    "Mon", "Mes", "Ton", "Tes", "Notre", "Votre", "Nos", "Vos", "Cet", "Cette", "Ces", "Cela", "Ceci", "Celui",
    "Celle", "Ceux", "Celles", "Qui", "Que", "Quoi", "Quel", "Quelle", "Quels", "Quelles", "Comment", "Pourquoi",
    "Quand", "Mais", "Donc", "Car", "Puis", "Alors", "Ensuite", "Enfin", "Ainsi", "Aussi", "Pourtant",
    "Cependant", "Lorsque", "Comme", "Parce", "Puisque", "Très", "Tout", "Tous", "Toute", "Toutes", "Rien",
    "Chaque", "Voici", "Voilà", "Oui", "Non", "Hélas", "Pauvre", "Cher", "Chère", "Bon", "Bonne", "Dans", "Avec",
    "Sans", "Pour", "Par", "Chez", "Sur", "Sous", "Après", "Avant", "Depuis", "Pendant", "Vers", "Contre",
    "Malgré", "Selon", "Jamais", "Toujours", "Encore", "Déjà", "Ici", "Même", "Merci", "Bonjour", "Adieu",
};

// Some place words, such as "Rue" and "Pont", are also in kPlaceNouns: here they are words on
// their own, there the opening of a longer name ("Pont Neuf").
constexpr std::string_view kStopNames[] = {
    // common nouns
    "Voyage", "Nuit", "Temps", "Amour", "Mort", "Guerre", "Peur", "Feu", "Silence", "Destin", "Rêve",
    // feasts, deities and exclamations; place names
    "Pâques", "Dieu", "Ciel", "Rue", "Boulevard", "Pont", "Gare", "Quai",
};

constexpr std::string_view kFormsOfAddress[] = {"Sire", "Milord", "Milady"};

// French writes these in lower case within a sentence, so a capital mostly comes from the
// sentence's opening. "Mars" is also a name, which is why such words are weighed by their signs of
// a person and not simply dropped.
constexpr std::string_view kCalendarNames[] = {
    "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche", "Janvier", "Février", "Mars",
    "Avril", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre",
};

// Holds all of kDeterminers, and besides them the contractions "au" and "aux" and four
// prepositions.
constexpr std::string_view kNameArticles[] = {
    "le", "la", "les", "un", "une", "des", "du", "au", "aux", "en", "de", "vers", "depuis",
};

// Third person singular, the form that stands before or after a single speaker ("demanda Emma").
// "dit" serves for both present and past.
constexpr std::string_view kSpeechVerbs[] = {"dit", "demanda", "répondit", "chuchota", "cria", "murmura"};

// "du" and "des" are also "de" run together with an article, so they stand before places as well
// as nouns. With kDeterminerShare, two such uses out of eight reach the share (2 * 4 >= 8 * 1) and
// also meet the least count of two.
constexpr std::string_view kDeterminers[] = {"le", "la", "les", "un", "une", "des", "du"};

// "à Paris", "au Havre", "aux Indes": "à" takes a person as well ("dit-il à
// Marie"), which the share of such uses leaves room for.
constexpr std::string_view kPlacePrepositions[] = {"en", "vers", "depuis", "à", "au", "aux"};

// Leaves out "à", "au", "aux" and "depuis", which often precede people or times, and adds
// lower-case street nouns ("rue Royale"). The bar is lower than for the wider list: of ten uses,
// three reach kStrongPlaceShare (3 * 4 >= 10), while kPlaceOrDeterminerShare takes four (4 * 5 >=
// 10 * 2).
constexpr std::string_view kStrongPlacePrepositions[] = {
    "en", "dans", "vers", "rue", "place", "boulevard", "avenue", "quai", "faubourg",
};

// Works together with kPlaceLinks: noun, link, then the name, as in "ville de Rouen".
constexpr std::string_view kPlaceNounsBeforeALink[] = {
    "ville", "village", "port", "faubourg", "quartier", "province", "royaume", "île",
};
constexpr std::string_view kPlaceLinks[] = {"de"};

// They open a place's name ("Château Gaillard", "Rue Royale").
constexpr std::string_view kPlaceNouns[] = {
    "Rue", "Place", "Boulevard", "Avenue", "Quai", "Pont", "Gare", "Porte", "Faubourg", "Château", "Hôtel",
    "Église", "Mont", "Lac", "Île", "Parc", "Jardin", "Palais", "Cours",
};

// Nouns for a people or a tongue ("les Anglais").
constexpr std::string_view kNationalities[] = {
    "Français", "Française", "Anglais", "Anglaise", "Allemand", "Allemande", "Espagnol", "Espagnole", "Italien",
    "Italienne", "Russe", "Américain", "Américaine", "Suisse", "Belge", "Européen", "Européenne", "Parisien",
    "Parisienne", "Chrétien", "Chrétienne", "Juif", "Juive",
};

// Signs of a date beside a calendar name ("le lundi", "dès janvier"; "lundi matin", "mars
// dernier"). They count against the signs of a person, which must outnumber them.
constexpr std::string_view kDateWordsBefore[] = {"le", "les", "chaque", "en", "depuis", "dès", "ce"};
constexpr std::string_view kDateWordsAfter[] = {"matin", "soir", "prochain", "dernier", "suivant"};

// With the titles written in lower case ("monsieur Homais").
constexpr std::string_view kPersonNouns[] = {
    "frère", "sœur", "père", "mère", "fils", "fille", "femme", "mari", "cousin", "cousine", "oncle", "tante",
    "ami", "amie", "neveu", "nièce", "valet", "servante", "monsieur", "madame", "mademoiselle",
};

constexpr std::string_view kYoungerWords[] = {"jeune"};

// Only the singular subject forms tell the sex: "lui" and "leur" serve both, and "le" and "la" are
// mostly articles. With kPronounShareForASex, three "elle" among five pronouns are just enough (3
// * 5 >= 5 * 3).
constexpr std::string_view kMalePronouns[] = {"il"};
constexpr std::string_view kFemalePronouns[] = {"elle"};

// The space or mark after "je" belongs to the pattern: a bare "je" would also match the start of
// "jeune" or "jeudi". "j'" ends in its own apostrophe and needs nothing after it.
constexpr std::string_view kFirstPersonSubject[] = {"je ", "je,", "je.", "je!", "j'"};
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}};

// Designated initialisers must follow the order in which the struct declares its members, so a new
// list goes in at its member's place. The lists given as {} have no French words.
constexpr LanguageWordLists kFrench{
    .code = "fr",
    .titles = kTitles,
    .kinship_words = kKinshipWords,
    .function_words = kFunctionWords,
    .stop_names = kStopNames,
    .forms_of_address = kFormsOfAddress,
    .calendar_names = kCalendarNames,
    .name_articles = kNameArticles,
    .speech_verbs = kSpeechVerbs,
    .determiners = kDeterminers,
    .place_prepositions = kPlacePrepositions,
    .strong_place_prepositions = kStrongPlacePrepositions,
    .place_nouns_before_a_link = kPlaceNounsBeforeALink,
    .place_links = kPlaceLinks,
    .name_links = {},
    .place_nouns = kPlaceNouns,
    .nationalities = kNationalities,
    .date_words_before = kDateWordsBefore,
    .date_words_after = kDateWordsAfter,
    .person_nouns = kPersonNouns,
    .younger_words = kYoungerWords,
    .male_pronouns = kMalePronouns,
    .female_pronouns = kFemalePronouns,
    .particles_used_as_words = {},
    .first_person = kFirstPerson,
};

}  // namespace

// The one name here visible to other files. The reference is to a constant built at compile time,
// so it stays valid for the whole run and needs no setup before the first call.
const LanguageWordLists& french_words() { return kFrench; }

}  // namespace pelmora::extractor
