// The word lists of the character extractor, per language where a word
// means something different elsewhere ("Domingo" is a weekday in Spanish and
// a name in English). Entries are kept as collected, repeats included: a
// repeated entry changes nothing.
#include "extractor/word_tables.hpp"

namespace pelmora::extractor {
namespace {

// Words that never start or belong to a character name. Compared under ASCII
// case folding with each word of a matched name.
constexpr std::string_view kEnglishStopNames[] = {
    // compass words
    "North", "South", "East", "West", "Northern", "Southern", "Eastern", "Western", "Northeast",
    "Northwest", "Southeast", "Southwest",
    // heading words
    "Chapter", "Part", "Section", "Book", "Volume", "Prologue", "Epilogue", "Interlude",
    // interjections
    "Yes", "No", "Oh", "Ah", "Ha", "Ok", "Okay",
    // feasts, deities and the words of exclamations and forms of address
    "Christmas", "Easter", "Michaelmas", "God", "Heaven", "Heavens", "Goodness", "Providence", "Jove", "Satan",
    "Majesty",
    "Highness", "Excellency", "Lordship", "Ladyship",
    // the common nouns of place names
    "Street", "Square", "Avenue", "Road", "Terrace", "Crescent", "Gardens", "Bridge", "Station", "Cathedral",
    "Abbey", "Castle", "Hotel", "Yard", "Circus",
};
constexpr std::string_view kSpanishStopNames[] = {
    // heading words
    "Capítulo", "Parte", "Sección", "Libro", "Epílogo", "Prólogo",
    // adverbs of time and place
    "Hoy", "Ayer", "Mañana", "Ahora", "Aquí", "Allí", "Allá", "Acá", "Antes", "Después", "Entonces",
    "Siempre", "Nunca", "Jamás", "También", "Tampoco",
    // common nouns
    "Plaza", "Calle", "Avenida", "Ciudad", "País", "Mundo", "Tierra", "Cielo", "Mar", "Río",
    "Viaje", "Vuelo", "Camino", "Tiempo", "Noche", "Vida", "Muerte", "Amor", "Guerra", "Miedo",
    "Fuego", "Silencio", "Oscuridad", "Destino", "Sueño",
    // feasts, deities and exclamations; place names
    "Navidad", "Pascua", "Dios", "Cielos", "Paseo", "Puente", "Estación",
};
constexpr std::string_view kFrenchStopNames[] = {
    // common nouns
    "Voyage", "Nuit", "Temps", "Amour", "Mort", "Guerre", "Peur", "Feu", "Silence", "Destin", "Rêve",
    // feasts, deities and exclamations; place names
    "Pâques", "Dieu", "Ciel", "Rue", "Boulevard", "Pont", "Gare", "Quai",
};
constexpr std::string_view kGermanStopNames[] = {
    // feasts, deities and exclamations; place names
    "Weihnachten", "Ostern", "Gott", "Himmel", "Straße", "Strasse", "Platz", "Gasse", "Allee", "Bahnhof",
};
constexpr std::string_view kItalianStopNames[] = {
    // feasts, deities and exclamations; place names
    "Natale", "Pasqua", "Dio", "Cielo", "Via", "Piazza", "Ponte", "Corso", "Viale",
};
constexpr std::string_view kPortugueseStopNames[] = {
    // feasts, deities and exclamations; place names
    "Natal", "Páscoa", "Deus", "Rua", "Praça", "Avenida", "Largo",
};
constexpr std::string_view kRussianStopNames[] = {
    // feasts, deities and exclamations
    "Рождество", "Пасха", "Бог", "Боже", "Господи",
};
// Every language's.
constexpr std::string_view kSharedStopNames[] = {
    // continents
    "Africa", "America", "Antarctica", "Asia", "Australia", "Europe", "Oceania", "Europa",
    "América", "Américas", "África", "Antártida",
    // Greek letters
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda",
    "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi",
    "Omega",
};

constexpr LanguageWords kStopNamesByLanguage[] = {
    {"", kSharedStopNames}, {"en", kEnglishStopNames}, {"es", kSpanishStopNames}, {"fr", kFrenchStopNames},
    {"de", kGermanStopNames}, {"it", kItalianStopNames}, {"pt", kPortugueseStopNames}, {"ru", kRussianStopNames},
};

// Weekdays and months: stop words too, except right after a title, where
// they name a person ("President Sunday", "Miss May").
constexpr std::string_view kEnglishCalendarNames[] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "January", "February",
    "March", "April", "May", "June", "July", "August", "September", "October", "November", "December",
};
constexpr std::string_view kSpanishCalendarNames[] = {
    "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo", "Enero", "Febrero", "Marzo",
    "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre",
};
constexpr std::string_view kFrenchCalendarNames[] = {
    "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche", "Janvier", "Février", "Mars",
    "Avril", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre",
};
constexpr std::string_view kGermanCalendarNames[] = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Januar", "Februar",
    "März", "April", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember",
};
constexpr LanguageWords kCalendarNamesByLanguage[] = {
    {"en", kEnglishCalendarNames}, {"es", kSpanishCalendarNames}, {"fr", kFrenchCalendarNames},
    {"de", kGermanCalendarNames},
};

// Articles and prepositions that, directly before a capitalised word, mark it
// as a common noun or a place rather than a character (compared with the
// lower-cased word before the name).
constexpr std::string_view kEnglishNameArticles[] = {"a", "an", "the"};
constexpr std::string_view kSpanishNameArticles[] = {
    "el", "la", "los", "las", "un", "una", "unos", "unas", "al", "del",
    "en", "desde", "hacia", "hasta", "ante", "de", "por", "con", "sin", "para", "sobre", "bajo",
};
constexpr std::string_view kFrenchNameArticles[] = {
    "le", "la", "les", "un", "une", "des", "du", "au", "aux", "en", "de", "vers", "depuis",
};
constexpr std::string_view kItalianNameArticles[] = {
    "il", "lo", "la", "gli", "le", "un", "una", "al", "del", "della", "degli", "delle", "dal", "dalla", "da",
    "nella", "nelle", "negli", "nello", "nel", "sulla", "sulle", "sugli", "sullo", "sul",
};
constexpr std::string_view kGermanNameArticles[] = {
    "der", "die", "das", "dem", "den", "des", "ein", "eine", "einen", "einem", "einer", "eines",
    "nach", "durch", "über", "unter", "neben", "zwischen",
};
constexpr std::string_view kPortugueseNameArticles[] = {
    "a", "o", "os", "um", "umas", "uns", "do", "da", "dos", "das", "no", "na", "nos", "nas", "ao", "aos", "às",
    "de",
};
constexpr std::string_view kRussianNameArticles[] = {
    "в", "на", "из", "из-за", "к", "от", "до", "по", "при", "через", "между",
};

constexpr LanguageWords kNameArticlesByLanguage[] = {
    {"en", kEnglishNameArticles}, {"es", kSpanishNameArticles}, {"fr", kFrenchNameArticles},
    {"de", kGermanNameArticles}, {"pt", kPortugueseNameArticles}, {"it", kItalianNameArticles},
    {"ru", kRussianNameArticles},
};

constexpr std::string_view kDialogueVerbs[] = {
    // English
    "said", "asked", "replied", "whispered", "shouted", "cried", "answered", "muttered",
    "exclaimed", "called", "continued", "added", "snapped", "hissed", "murmured", "breathed",
    "sighed", "laughed", "smiled", "nodded",
    // Spanish
    "dijo", "preguntó", "respondió", "susurró", "gritó", "contestó", "murmuró",
    // French
    "dit", "demanda", "répondit", "chuchota", "cria", "murmura",
    // German
    "sagte", "fragte", "antwortete", "flüsterte", "rief", "murmelte",
    // Italian
    "disse", "chiese", "rispose", "sussurrò", "gridò", "mormorò",
    // Portuguese
    "perguntou", "respondeu", "sussurrou", "gritou", "murmurou",
    // Russian
    "сказал", "сказала", "спросил", "спросила", "ответил", "ответила", "прошептал", "прошептала",
    "крикнул", "крикнула", "пробормотал",
    // Chinese
    "说", "道", "问", "答", "喊", "叫",
    // Japanese
    "言った", "聞いた", "答えた", "叫んだ",
    // Korean
    "말했다", "물었다", "대답했다",
};

constexpr std::string_view kEnglishDeterminers[] = {
    "the", "a", "an", "my", "your", "his", "our", "their", "its", "this", "these", "those", "every", "each",
};
constexpr std::string_view kSpanishDeterminers[] = {
    "el", "la", "los", "las", "un", "una", "unos", "unas", "al", "del",
};
constexpr std::string_view kFrenchDeterminers[] = {"le", "la", "les", "un", "une", "des", "du", "au", "aux"};
constexpr std::string_view kGermanDeterminers[] = {
    "der", "die", "das", "dem", "den", "des", "ein", "eine", "einen", "einem", "einer", "eines", "kein", "keine",
    "keinen", "keinem", "keiner", "keines", "mein", "meine", "meinen", "meinem", "meiner", "meines", "dein",
    "deine", "deinen", "deinem", "deiner", "sein", "seine", "seinen", "seinem", "seiner", "seines", "ihr", "ihre",
    "ihren", "ihrem", "ihrer", "ihres", "unser", "unsere", "unseren", "unserem", "unserer", "euer", "eure",
    "dieser", "diese", "dieses", "diesen", "diesem", "jeder", "jede", "jedes", "jeden", "jedem", "welcher",
    "welche", "welches", "jener", "jene", "jenes", "zum", "zur", "im", "am", "vom", "beim", "ins", "ans", "aufs",
};
constexpr LanguageWords kDeterminersByLanguage[] = {
    {"en", kEnglishDeterminers}, {"es", kSpanishDeterminers}, {"fr", kFrenchDeterminers},
    {"de", kGermanDeterminers},
};

constexpr std::string_view kEnglishPlacePrepositions[] = {
    "in", "at", "from", "into", "to", "near", "toward", "towards", "through", "across",
};
constexpr std::string_view kSpanishPlacePrepositions[] = {"en", "desde", "hacia"};
constexpr std::string_view kFrenchPlacePrepositions[] = {"en", "vers", "depuis"};
constexpr std::string_view kGermanPlacePrepositions[] = {"in", "nach", "aus"};
constexpr std::string_view kItalianPlacePrepositions[] = {"in"};
constexpr std::string_view kPortuguesePlacePrepositions[] = {"em"};
constexpr std::string_view kRussianPlacePrepositions[] = {"в", "во", "из"};
constexpr LanguageWords kPlacePrepositionsByLanguage[] = {
    {"en", kEnglishPlacePrepositions}, {"es", kSpanishPlacePrepositions}, {"fr", kFrenchPlacePrepositions},
    {"de", kGermanPlacePrepositions}, {"it", kItalianPlacePrepositions}, {"pt", kPortuguesePlacePrepositions},
    {"ru", kRussianPlacePrepositions},
};

constexpr std::string_view kNameParticles[] = {
    "de", "da", "di", "du", "des", "del", "della", "dos", "das", "la", "le", "van", "von", "der", "den", "ten", "ter",
    "zu",
};

}  // namespace

std::span<const LanguageWords> stop_names_by_language() { return kStopNamesByLanguage; }
std::span<const LanguageWords> calendar_names_by_language() { return kCalendarNamesByLanguage; }
std::span<const LanguageWords> name_articles_by_language() { return kNameArticlesByLanguage; }
std::span<const LanguageWords> determiners_by_language() { return kDeterminersByLanguage; }
std::span<const LanguageWords> place_prepositions_by_language() { return kPlacePrepositionsByLanguage; }
const std::span<const std::string_view> DIALOGUE_VERBS{kDialogueVerbs};
const std::span<const std::string_view> NAME_PARTICLES{kNameParticles};

}  // namespace pelmora::extractor
