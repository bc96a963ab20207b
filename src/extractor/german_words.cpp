// The words of German that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// These aliases have internal linkage, so each language's file can define the same names without a
// clash at link time. kEither stands for PersonSex::kNone: a row that uses it says nothing about
// sex, which is why "Dr" and "Professor" carry it while "Herr" and "Frau" do not.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// Each row gives a written form, then the form it counts as, the sex and, where it matters, the
// role. "Hr", "Hrn", "Herr" and "Herrn" all lead to "Mister", so abbreviation and case ending make
// no difference, and the borrowed "Monsieur" joins them. A title with no such partner repeats
// itself, as "Graf" does. Abbreviations stand without their full stop. A row with no fourth value
// leaves the role at the default of TitleWord.
constexpr TitleWord kTitles[] = {
    {"Hr", "Mister", kMan}, {"Hrn", "Mister", kMan}, {"Herr", "Mister", kMan}, {"Herrn", "Mister", kMan},
    {"Fr", "Missus", kWoman, TitleRole::kMarried}, {"Frau", "Missus", kWoman, TitleRole::kMarried}, {"Frl", "Miss", kWoman, TitleRole::kUnmarried}, {"Fräulein", "Miss", kWoman, TitleRole::kUnmarried},
    {"Dr", "Doctor", kEither}, {"Doktor", "Doctor", kEither}, {"Prof", "Professor", kEither},
    {"Professor", "Professor", kEither}, {"Hauptmann", "Hauptmann", kMan, kStanding}, {"Oberst", "Oberst", kMan, kStanding},
    {"Leutnant", "Leutnant", kMan, kStanding}, {"Major", "Major", kMan, kStanding}, {"General", "General", kMan, kStanding},
    {"Kapitän", "Kapitän", kMan, kStanding}, {"Graf", "Graf", kMan}, {"Gräfin", "Gräfin", kWoman},
    {"Fürst", "Fürst", kMan}, {"Fürstin", "Fürstin", kWoman}, {"Herzog", "Herzog", kMan},
    {"Herzogin", "Herzogin", kWoman}, {"Baron", "Baron", kMan}, {"Baronin", "Baronin", kWoman},
    {"Freiherr", "Freiherr", kMan}, {"Freifrau", "Freifrau", kWoman}, {"König", "König", kMan},
    {"Königin", "Königin", kWoman}, {"Prinz", "Prinz", kMan}, {"Prinzessin", "Prinzessin", kWoman},
    {"Kaiser", "Kaiser", kMan}, {"Kaiserin", "Kaiserin", kWoman},
    // borrowed
    {"Monsieur", "Mister", kMan}, {"Madame", "Missus", kWoman, TitleRole::kMarried}, {"Mademoiselle", "Miss", kWoman, TitleRole::kUnmarried},
    {"Miss", "Miss", kWoman, TitleRole::kUnmarried}, {"Lord", "Lord", kMan}, {"Lady", "Lady", kWoman, kStanding}, {"Sir", "Sir", kMan},
};

// The second column repeats the first, so no two of these words are merged, and each row has the
// standing role. They are capitalised because German writes every noun so, in the middle of a
// sentence too.
constexpr TitleWord kKinshipWords[] = {
    {"Vater", "Vater", kMan, kStanding}, {"Mutter", "Mutter", kWoman, kStanding}, {"Bruder", "Bruder", kMan, kStanding},
    {"Schwester", "Schwester", kWoman, kStanding}, {"Onkel", "Onkel", kMan, kStanding}, {"Tante", "Tante", kWoman, kStanding},
    {"Großvater", "Großvater", kMan, kStanding}, {"Großmutter", "Großmutter", kWoman, kStanding},
};

// Every inflected form has an entry of its own: "Dieser", "Diese", "Dieses", "Diesem" and "Diesen"
// are five. "Er", "Es" and "Du" are absent because they fall below three letters, while "Für" has
// three letters though it takes four bytes in UTF-8. "Dass" and "Daß" cover the newer and the
// older spelling. "Lieber" and "Arme" are here for phrases such as "Lieber Gregor", which should
// count as "Gregor".
constexpr std::string_view kFunctionWords[] = {
    "Der", "Die", "Das", "Den", "Dem", "Ein", "Eine", "Einen", "Einem", "Einer", "Eines", "Ich", "Sie", "Wir",
    "Ihr", "Ihre", "Ihren", "Ihrem", "Ihrer", "Ihnen", "Sein", "Seine", "Seinen", "Seinem", "Seiner", "Mein",
    "Meine", "Meinen", "Dein", "Deine", "Unser", "Unsere", "Euer", "Eure", "Dieser", "Diese", "Dieses", "Diesem",
    "Diesen", "Jener", "Jene", "Jenes", "Welcher", "Welche", "Welches", "Was", "Wer", "Wem", "Wessen",
    "Wie", "Warum", "Weshalb", "Wieso", "Wann", "Woher", "Wohin", "Und", "Aber", "Oder", "Denn", "Doch",
    "Sondern", "Dann", "Als", "Wenn", "Weil", "Dass", "Daß", "Obwohl", "Damit", "Auch", "Noch", "Schon", "Nun",
    "Jetzt", "Hier", "Dort", "Nein", "Nicht", "Nichts", "Alle", "Alles", "Jeder", "Jede", "Jedes", "Man", "Gut",
    "Lieber", "Liebe", "Liebes", "Armer", "Arme", "Sehr", "Mit", "Von", "Bei", "Aus", "Für", "Nach", "Zum", "Zur",
    "Vom", "Beim", "Ach", "Ohne", "Gegen", "Seit", "Bis", "Während", "Trotz", "Wegen", "Danach", "Vielleicht",
    "Immer", "Nie", "Niemals", "Wieder", "Ganz", "Nur", "Bitte", "Danke",
};

// As nouns these are capitalised wherever they stand, so they would pass for names. The six street
// and station words are also in kPlaceNouns, so a change to one table may be due in the other.
constexpr std::string_view kStopNames[] = {
    // feasts, deities and exclamations; place names
    "Weihnachten", "Ostern", "Gott", "Himmel", "Straße", "Strasse", "Platz", "Gasse", "Allee", "Bahnhof",
};

// Unlike a row of kTitles, these carry no sex and no common form. "Gnädige" is an adjective, as in
// "Gnädige Frau", where the noun after it is the title.
constexpr std::string_view kFormsOfAddress[] = {"Meister", "Gnädige", "Gnädigste"};

// German capitalises days and months, so they look like names. "August" is also a given name, and
// there the neighbouring words matter: "im August" is the month, and "im" is in kDateWordsBefore.
constexpr std::string_view kCalendarNames[] = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Januar", "Februar",
    "März", "April", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember",
};

// Lower case, as these words appear within a sentence. The articles are all repeated in
// kDeterminers, but the prepositions from "nach" on are not.
constexpr std::string_view kNameArticles[] = {
    "der", "die", "das", "dem", "den", "des", "ein", "eine", "einen", "einem", "einer", "eines",
    "nach", "durch", "über", "unter", "neben", "zwischen",
};

// Simple past, in the form German shares between the first and third person singular: "sagte
// Gregor" and "sagte ich" use the same word.
constexpr std::string_view kSpeechVerbs[] = {"sagte", "fragte", "antwortete", "flüsterte", "rief", "murmelte"};

// Since German capitalises every noun, a determiner in front is a sign that the word after it is a
// noun and not a name, as in "der Tisch" or "seine Mutter". The contractions at the end belong
// here because they hold an article: "zum" is "zu dem" and "ins" is "in das".
constexpr std::string_view kDeterminers[] = {
    "der", "die", "das", "dem", "den", "des", "ein", "eine", "einen", "einem", "einer", "eines", "kein", "keine",
    "keinen", "keinem", "keiner", "keines", "mein", "meine", "meinen", "meinem", "meiner", "meines", "dein",
    "deine", "deinen", "deinem", "deiner", "sein", "seine", "seinen", "seinem", "seiner", "seines", "ihr", "ihre",
    "ihren", "ihrem", "ihrer", "ihres", "unser", "unsere", "unseren", "unserem", "unserer", "euer", "eure",
    "dieser", "diese", "dieses", "diesen", "diesem", "jeder", "jede", "jedes", "jeden", "jedem", "welcher",
    "welche", "welches", "jener", "jene", "jenes", "zum", "zur", "im", "am", "vom", "beim", "ins", "ans", "aufs",
};

// "bei", "von" and "zu" are not listed: they go with a person as readily as with a place ("bei
// Gregor").
constexpr std::string_view kPlacePrepositions[] = {"in", "nach", "aus"};
// This is not a subset of kPlacePrepositions: "nach" is in both tables, "durch" only here.
constexpr std::string_view kStrongPlacePrepositions[] = {"nach", "durch"};

// They end or open a place's name ("Schiller Platz", "Schloss Tegel").
constexpr std::string_view kPlaceNouns[] = {
    "Straße", "Strasse", "Platz", "Gasse", "Allee", "Bahnhof", "Brücke", "Tor", "Markt", "Park", "Garten",
    "Schloss", "Schloß", "Kirche", "Dom", "See", "Berg", "Wald", "Hof",
};

// Nouns for a people or a tongue ("auf Englisch").
constexpr std::string_view kNationalities[] = {
    "Deutsch", "Deutsche", "Deutschen", "Englisch", "Engländer", "Engländerin", "Französisch", "Franzose",
    "Franzosen", "Französin", "Russisch", "Russe", "Russen", "Italienisch", "Italiener", "Spanisch", "Spanier",
    "Amerikaner", "Amerikanerin", "Lateinisch", "Latein", "Griechisch", "Christ", "Christen", "Jude", "Juden",
};

// The adjectives have the ending they take before a masculine noun in the accusative, as days and
// months are masculine: "letzten Montag", "nächsten März". "am", "im", "jeden" and "diesen" are
// also determiners.
constexpr std::string_view kDateWordsBefore[] = {
    "am", "im", "seit", "bis", "jeden", "letzten", "nächsten", "vergangenen", "diesen", "kommenden",
};
// Both capitalised and small forms occur because the spelling of "Montag Abend" and "Montag abend"
// has varied. "früh" is an adverb and needs only the small one.
constexpr std::string_view kDateWordsAfter[] = {
    "Morgen", "Abend", "Nachmittag", "Nacht", "morgen", "abend", "nachmittag", "früh",
};

// "sie" is also "they" and the polite "you": German has no feminine list.
constexpr std::string_view kYoungerWords[] = {"junge", "jungen"};

// The possessives count because "sein" agrees with its owner, so it tells of a male one. It also
// serves neuter nouns ("das Mädchen") and is the verb "to be", so a single hit is a hint and no
// proof. The possessives are in kDeterminers as well.
constexpr std::string_view kMalePronouns[] = {"er", "ihn", "ihm", "sein", "seine", "seinen", "seinem", "seiner", "seines"};

// A preposition, an adverb and a pronoun: "zu Hause", "da Gregor", "du Grete".
constexpr std::string_view kParticlesUsedAsWords[] = {"zu", "da", "du"};

// The closing space or mark is part of each pattern, so a longer word that begins with these
// letters, such as "ichbezogen", does not match there.
constexpr std::string_view kFirstPersonSubject[] = {"ich ", "ich,", "ich.", "ich!"};
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}};

// German capitalises the nouns for people, so they open a name instead of
// standing before one: there are no person nouns.
constexpr LanguageWordLists kGerman{
    .code = "de",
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
    .place_nouns_before_a_link = {},
    .place_links = {},
    .name_links = {},
    .place_nouns = kPlaceNouns,
    .nationalities = kNationalities,
    .date_words_before = kDateWordsBefore,
    .date_words_after = kDateWordsAfter,
    .person_nouns = {},
    .younger_words = kYoungerWords,
    .male_pronouns = kMalePronouns,
    .female_pronouns = {},
    .particles_used_as_words = kParticlesUsedAsWords,
    .first_person = kFirstPerson,
    .capitalises_nouns = true,
};

}  // namespace

// The reference stays valid for the whole run, since kGerman has static storage. It is initialised
// at compile time, so other static objects may use it while they are being set up.
const LanguageWordLists& german_words() { return kGerman; }

}  // namespace pelmora::extractor
