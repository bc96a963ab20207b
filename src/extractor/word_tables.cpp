// The constant word tables of the character extractor. Entries are kept
// exactly as collected, repeats included: a repeated entry changes nothing.
#include "extractor/word_tables.hpp"

#include <algorithm>

namespace pelmora::extractor {
namespace {

// Words that never start or belong to a character name. Compared under ASCII
// case folding with each word of a matched name.
constexpr std::string_view kStopNames[] = {
    // weekdays
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Lunes", "Martes",
    "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo", "Lundi", "Mardi", "Mercredi", "Jeudi",
    "Vendredi", "Samedi", "Dimanche", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
    "Samstag", "Sonntag",
    // months
    "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",
    "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre", "Janvier", "Février",
    "Mars", "Avril", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre",
    "Januar", "Februar", "März", "April", "Juni", "Juli", "August", "September", "Oktober",
    "November", "Dezember",
    // continents
    "Africa", "America", "Antarctica", "Asia", "Australia", "Europe", "Oceania", "Europa",
    "América", "Américas", "África", "Antártida",
    // compass words
    "North", "South", "East", "West", "Northern", "Southern", "Eastern", "Western", "Northeast",
    "Northwest", "Southeast", "Southwest",
    // heading words
    "Chapter", "Part", "Section", "Book", "Volume", "Prologue", "Epilogue", "Interlude", "Capítulo",
    "Parte", "Sección", "Libro", "Epílogo", "Prólogo",
    // interjections
    "Yes", "No", "Oh", "Ah", "Ha", "Ok", "Okay",
    // adverbs of time and place
    "Hoy", "Ayer", "Mañana", "Ahora", "Aquí", "Allí", "Allá", "Acá", "Antes", "Después", "Entonces",
    "Siempre", "Nunca", "Jamás", "También", "Tampoco",
    // common nouns
    "Plaza", "Calle", "Avenida", "Ciudad", "País", "Mundo", "Tierra", "Cielo", "Mar", "Río",
    "Viaje", "Vuelo", "Camino", "Tiempo", "Noche", "Vida", "Muerte", "Amor", "Guerra", "Miedo",
    "Fuego", "Silencio", "Oscuridad", "Destino", "Sueño", "Voyage", "Nuit", "Temps", "Amour",
    "Mort", "Guerre", "Peur", "Feu", "Silence", "Destin", "Rêve",
    // Greek letters
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda",
    "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi",
    "Omega",
};

// Articles and prepositions that, directly before a capitalised word, mark it
// as a common noun or a place rather than a character (compared with the
// lower-cased word before the name).
constexpr std::string_view kNameArticles[] = {
    // articles and contractions
    "a", "an", "the", "el", "la", "los", "las", "un", "una", "unos", "unas", "al", "del", "le",
    "les", "un", "une", "des", "du", "au", "aux", "il", "lo", "gli", "le", "un", "una", "del",
    "della", "degli", "delle", "dal", "dalla", "der", "die", "das", "dem", "den", "des", "ein",
    "eine", "einen", "einem", "einer", "eines", "o", "os", "um", "umas", "uns", "do", "da", "dos",
    "das", "no", "na", "nos", "nas", "ao", "aos", "às",
    // prepositions
    "en", "desde", "hacia", "hasta", "ante", "de", "por", "con", "sin", "para", "sobre", "bajo",
    "vers", "depuis", "nach", "durch", "über", "unter", "neben", "zwischen", "nella", "nelle",
    "negli", "nello", "nel", "sulla", "sulle", "sugli", "sullo", "sul", "в", "на", "из", "из-за",
    "к", "от", "до", "по", "при", "через", "между",
};

// Speech verbs that turn "Name verb" at the start of a line into a dialogue
// attribution (compared byte for byte with the text after the name).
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

}  // namespace

const std::span<const std::string_view> STOP_NAMES{kStopNames};
const std::span<const std::string_view> NAME_ARTICLES{kNameArticles};
const std::span<const std::string_view> DIALOGUE_VERBS{kDialogueVerbs};

bool is_name_article(std::string_view lowered_word) {
    return std::find(NAME_ARTICLES.begin(), NAME_ARTICLES.end(), lowered_word) != NAME_ARTICLES.end();
}

}  // namespace pelmora::extractor
