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

// Prepositions that put a place after them and seldom a person: a name that
// stands after one, with nothing showing a person, is a place ("into
// Smithfield", "across Cheapside"). And nouns written in lower case right
// before a place's name ("rue Royale", "calle Mayor", "улица Гороховая").
constexpr std::string_view kEnglishStrongPlacePrepositions[] = {
    "in", "into", "within", "through", "throughout", "across", "along", "near", "towards", "toward", "beyond",
    "outside",
};
constexpr std::string_view kSpanishStrongPlacePrepositions[] = {
    "en", "hacia", "calle", "plaza", "avenida", "paseo", "barrio", "puerto",
};
constexpr std::string_view kFrenchStrongPlacePrepositions[] = {
    "en", "dans", "vers", "rue", "place", "boulevard", "avenue", "quai", "faubourg",
};
constexpr std::string_view kGermanStrongPlacePrepositions[] = {"nach", "durch"};
constexpr std::string_view kItalianStrongPlacePrepositions[] = {"via", "piazza", "corso", "viale"};
constexpr std::string_view kPortugueseStrongPlacePrepositions[] = {"em", "rua", "praça", "avenida", "largo"};
constexpr std::string_view kRussianStrongPlacePrepositions[] = {
    "в", "во", "улица", "улице", "улицу", "улицы", "площадь", "площади", "проспект", "проспекте", "переулок",
    "переулке", "город", "городе", "города", "село", "селе", "деревня", "деревне",
};
constexpr LanguageWords kStrongPlacePrepositionsByLanguage[] = {
    {"en", kEnglishStrongPlacePrepositions}, {"es", kSpanishStrongPlacePrepositions},
    {"fr", kFrenchStrongPlacePrepositions},   {"de", kGermanStrongPlacePrepositions},
    {"it", kItalianStrongPlacePrepositions},  {"pt", kPortugueseStrongPlacePrepositions},
    {"ru", kRussianStrongPlacePrepositions},
};

// Lower-case nouns of places that name one after a linking word ("the town
// of Lancy", "la ville de Lyon", "la ciudad de Toledo"), with those words.
constexpr std::string_view kEnglishPlaceNounsBeforeALink[] = {
    "town", "city", "village", "hamlet", "harbour", "harbor", "port", "county", "parish", "kingdom", "province",
    "island", "isle", "streets", "suburbs", "outskirts", "capital",
};
constexpr std::string_view kSpanishPlaceNounsBeforeALink[] = {
    "ciudad", "pueblo", "villa", "puerto", "provincia", "reino", "isla", "barrio",
};
constexpr std::string_view kFrenchPlaceNounsBeforeALink[] = {
    "ville", "village", "port", "faubourg", "quartier", "province", "royaume", "île",
};
constexpr std::string_view kItalianPlaceNounsBeforeALink[] = {"città", "paese", "porto", "provincia", "isola"};
constexpr std::string_view kPortuguesePlaceNounsBeforeALink[] = {
    "cidade", "vila", "aldeia", "porto", "província", "ilha",
};
constexpr LanguageWords kPlaceNounsBeforeALinkByLanguage[] = {
    {"en", kEnglishPlaceNounsBeforeALink}, {"es", kSpanishPlaceNounsBeforeALink},
    {"fr", kFrenchPlaceNounsBeforeALink},   {"it", kItalianPlaceNounsBeforeALink},
    {"pt", kPortuguesePlaceNounsBeforeALink},
};
constexpr std::string_view kEnglishPlaceLinks[] = {"of"};
constexpr std::string_view kRomancePlaceLinks[] = {"de"};
constexpr std::string_view kItalianPlaceLinks[] = {"di"};
constexpr LanguageWords kPlaceLinksByLanguage[] = {
    {"en", kEnglishPlaceLinks}, {"es", kRomancePlaceLinks}, {"fr", kRomancePlaceLinks},
    {"it", kItalianPlaceLinks}, {"pt", kRomancePlaceLinks},
};

// Capitalised nouns that end a place's name in languages that put them last
// ("Hyde Park", "Field Lane", "Bethnal Green", "Unter den Linden" aside:
// "Schiller Platz"), or open it where they come first ("Mount Vernon",
// "Château Gaillard", "Puerta Cerrada").
constexpr std::string_view kEnglishPlaceNouns[] = {
    "Park", "Lane", "Green", "Street", "Square", "Road", "Hill", "Bridge", "Lodge", "Hall", "Abbey", "Court",
    "Place", "Row", "Gate", "Gardens", "Terrace", "Crescent", "Avenue", "Walk", "Common", "Heath", "Fields",
    "Wood", "Woods", "Church", "Chapel", "Cathedral", "Castle", "Manor", "Farm", "Inn", "Hotel", "Station",
    "Market", "Cross", "Circus", "Bay", "River", "Lake", "Island", "Islands", "Mountains", "Valley", "Forest",
    "Harbour", "Harbor", "Docks", "Wharf", "Quay", "Moor", "Downs", "Priory", "Grange", "Cottage", "Villa",
    "Palace", "Tower", "Mount", "Fort", "Port", "Cape",
};
constexpr std::string_view kFrenchPlaceNouns[] = {
    "Rue", "Place", "Boulevard", "Avenue", "Quai", "Pont", "Gare", "Porte", "Faubourg", "Château", "Hôtel",
    "Église", "Mont", "Lac", "Île", "Parc", "Jardin", "Palais", "Cours",
};
constexpr std::string_view kGermanPlaceNouns[] = {
    "Straße", "Strasse", "Platz", "Gasse", "Allee", "Bahnhof", "Brücke", "Tor", "Markt", "Park", "Garten",
    "Schloss", "Schloß", "Kirche", "Dom", "See", "Berg", "Wald", "Hof",
};
constexpr std::string_view kSpanishPlaceNouns[] = {
    "Calle", "Plaza", "Avenida", "Paseo", "Puente", "Estación", "Parque", "Iglesia", "Catedral", "Castillo",
    "Palacio", "Barrio", "Monte", "Lago", "Puerto", "Puerta", "Cerro", "Sierra",
};
constexpr std::string_view kItalianPlaceNouns[] = {
    "Via", "Piazza", "Ponte", "Corso", "Viale", "Palazzo", "Chiesa", "Monte", "Lago", "Porta", "Villa",
};
constexpr std::string_view kPortuguesePlaceNouns[] = {
    "Rua", "Praça", "Avenida", "Largo", "Ponte", "Igreja", "Palácio", "Monte", "Lago", "Porto", "Serra",
};
constexpr std::string_view kRussianPlaceNouns[] = {
    "Улица", "Площадь", "Проспект", "Переулок", "Набережная", "Мост", "Собор", "Дворец",
};
constexpr LanguageWords kPlaceNounsByLanguage[] = {
    {"en", kEnglishPlaceNouns}, {"es", kSpanishPlaceNouns}, {"fr", kFrenchPlaceNouns}, {"de", kGermanPlaceNouns},
    {"it", kItalianPlaceNouns}, {"pt", kPortuguesePlaceNouns}, {"ru", kRussianPlaceNouns},
};

// Nationalities, languages and faiths where the language writes them with
// a capital: English adjectives and nouns ("English", "Bohemian",
// "Christian"), French and German nouns for a people or a tongue ("les
// Anglais", "auf Englisch"). Spanish, Italian, Portuguese and Russian write
// them in lower case.
constexpr std::string_view kEnglishNationalities[] = {
    "English", "French", "German", "Italian", "Spanish", "Portuguese", "Russian", "Dutch", "Irish", "Scotch",
    "Scottish", "Welsh", "British", "American", "Canadian", "Australian", "Indian", "Chinese", "Japanese", "Greek",
    "Latin", "Roman", "Turkish", "Polish", "Swedish", "Danish", "Norwegian", "Swiss", "Austrian", "Hungarian",
    "Bohemian", "Prussian", "Bavarian", "Belgian", "Egyptian", "Arab", "Arabic", "Persian", "Hebrew", "Jewish",
    "Christian", "Catholic", "Protestant", "Anglican", "Methodist", "Puritan", "Quaker", "Hindu", "Muslim",
    "Moslem", "Mohammedan", "European", "African", "Asiatic", "Asian", "Oriental", "Parisian", "Londoner",
    "Yankee", "Spaniard", "Englishman", "Englishmen", "Frenchman", "Frenchmen", "Irishman", "Scotsman",
    "Scotchman", "Dutchman",
};
constexpr std::string_view kFrenchNationalities[] = {
    "Français", "Française", "Anglais", "Anglaise", "Allemand", "Allemande", "Espagnol", "Espagnole", "Italien",
    "Italienne", "Russe", "Américain", "Américaine", "Suisse", "Belge", "Européen", "Européenne", "Parisien",
    "Parisienne", "Chrétien", "Chrétienne", "Juif", "Juive",
};
constexpr std::string_view kGermanNationalities[] = {
    "Deutsch", "Deutsche", "Deutschen", "Englisch", "Engländer", "Engländerin", "Französisch", "Franzose",
    "Franzosen", "Französin", "Russisch", "Russe", "Russen", "Italienisch", "Italiener", "Spanisch", "Spanier",
    "Amerikaner", "Amerikanerin", "Lateinisch", "Latein", "Griechisch", "Christ", "Christen", "Jude", "Juden",
};
constexpr LanguageWords kNationalitiesByLanguage[] = {
    {"en", kEnglishNationalities}, {"fr", kFrenchNationalities}, {"de", kGermanNationalities},
};

// Around a weekday or a month: words that make it a date ("on Sunday",
// "last Sunday", "Sunday morning", "am Sonntag", "el domingo") or, after
// "May", a verb ("May I").
constexpr std::string_view kEnglishDateWordsBefore[] = {
    "on", "in", "last", "next", "every", "this", "until", "till", "following", "previous", "each",
};
constexpr std::string_view kEnglishDateWordsAfter[] = {
    "morning", "mornings", "afternoon", "afternoons", "evening", "evenings", "night", "nights", "week", "next",
    "last", "I", "we", "you", "he", "she", "it", "they",
};
constexpr std::string_view kSpanishDateWordsBefore[] = {
    "el", "los", "cada", "en", "desde", "hasta", "de", "próximo", "pasado", "este",
};
constexpr std::string_view kSpanishDateWordsAfter[] = {"por", "próximo", "pasado", "siguiente"};
constexpr std::string_view kFrenchDateWordsBefore[] = {"le", "les", "chaque", "en", "depuis", "dès", "ce"};
constexpr std::string_view kFrenchDateWordsAfter[] = {"matin", "soir", "prochain", "dernier", "suivant"};
constexpr std::string_view kGermanDateWordsBefore[] = {
    "am", "im", "seit", "bis", "jeden", "letzten", "nächsten", "vergangenen", "diesen", "kommenden",
};
constexpr std::string_view kGermanDateWordsAfter[] = {
    "Morgen", "Abend", "Nachmittag", "Nacht", "morgen", "abend", "nachmittag", "früh",
};
constexpr LanguageWords kDateWordsBeforeByLanguage[] = {
    {"en", kEnglishDateWordsBefore}, {"es", kSpanishDateWordsBefore}, {"fr", kFrenchDateWordsBefore},
    {"de", kGermanDateWordsBefore},
};
constexpr LanguageWords kDateWordsAfterByLanguage[] = {
    {"en", kEnglishDateWordsAfter}, {"es", kSpanishDateWordsAfter}, {"fr", kFrenchDateWordsAfter},
    {"de", kGermanDateWordsAfter},
};

// Nouns for people that stand right before a person's name ("my brother
// Jem", "his wife May", "sa sœur Marie", "su hermano Juan", "его брат
// Иван"): what follows them is a person, not a thing that takes a
// determiner. German capitalises them, so they open the name instead.
constexpr std::string_view kEnglishPersonNouns[] = {
    "brother", "sister", "father", "mother", "son", "daughter", "wife", "husband", "cousin", "uncle", "aunt",
    "niece", "nephew", "friend", "grandfather", "grandmother", "grandson", "granddaughter", "master", "mistress",
    "servant", "maid", "child", "boy", "girl", "darling", "dear",
};
constexpr std::string_view kSpanishPersonNouns[] = {
    "hermano", "hermana", "padre", "madre", "hijo", "hija", "esposa", "esposo", "marido", "primo", "prima", "tío",
    "tía", "amigo", "amiga", "abuelo", "abuela", "criado", "criada",
};
constexpr std::string_view kFrenchPersonNouns[] = {
    "frère", "sœur", "père", "mère", "fils", "fille", "femme", "mari", "cousin", "cousine", "oncle", "tante",
    "ami", "amie", "neveu", "nièce", "valet", "servante",
};
constexpr std::string_view kItalianPersonNouns[] = {
    "fratello", "sorella", "padre", "madre", "figlio", "figlia", "moglie", "marito", "cugino", "cugina", "zio",
    "zia", "amico", "amica",
};
constexpr std::string_view kPortuguesePersonNouns[] = {
    "irmão", "irmã", "pai", "mãe", "filho", "filha", "esposa", "marido", "primo", "prima", "tio", "tia", "amigo",
    "amiga",
};
constexpr std::string_view kRussianPersonNouns[] = {
    "брат", "сестра", "отец", "мать", "сын", "дочь", "жена", "муж", "друг", "подруга", "дядя", "тётя", "тетя",
    "брата", "сестру", "сестры", "отца", "сына", "дочери", "жену", "жены", "мужа", "друга",
};
constexpr LanguageWords kPersonNounsByLanguage[] = {
    {"en", kEnglishPersonNouns}, {"es", kSpanishPersonNouns},    {"fr", kFrenchPersonNouns},
    {"it", kItalianPersonNouns}, {"pt", kPortuguesePersonNouns}, {"ru", kRussianPersonNouns},
};

// Personal pronouns that tell a person's sex, in the forms that follow a
// name within its sentence ("Bill Sikes turned, and he…"). German "sie" is
// also "they" and the polite "you": German has no feminine list.
constexpr std::string_view kEnglishMalePronouns[] = {"he", "him", "his", "himself"};
constexpr std::string_view kEnglishFemalePronouns[] = {"she", "her", "hers", "herself"};
constexpr std::string_view kSpanishMalePronouns[] = {"él"};
constexpr std::string_view kSpanishFemalePronouns[] = {"ella"};
constexpr std::string_view kFrenchMalePronouns[] = {"il"};
constexpr std::string_view kFrenchFemalePronouns[] = {"elle"};
constexpr std::string_view kGermanMalePronouns[] = {"er", "ihn", "ihm", "sein", "seine", "seinen", "seinem", "seiner", "seines"};
constexpr std::string_view kItalianMalePronouns[] = {"lui", "egli"};
constexpr std::string_view kItalianFemalePronouns[] = {"lei", "ella"};
constexpr std::string_view kPortugueseMalePronouns[] = {"ele"};
constexpr std::string_view kPortugueseFemalePronouns[] = {"ela"};
constexpr std::string_view kRussianMalePronouns[] = {"он", "его", "ему", "него", "нему", "нём"};
constexpr std::string_view kRussianFemalePronouns[] = {"она", "её", "ее", "ей", "неё", "нее", "ней"};
constexpr LanguageWords kMalePronounsByLanguage[] = {
    {"en", kEnglishMalePronouns}, {"es", kSpanishMalePronouns}, {"fr", kFrenchMalePronouns},
    {"de", kGermanMalePronouns},  {"it", kItalianMalePronouns}, {"pt", kPortugueseMalePronouns},
    {"ru", kRussianMalePronouns},
};
constexpr LanguageWords kFemalePronounsByLanguage[] = {
    {"en", kEnglishFemalePronouns}, {"es", kSpanishFemalePronouns}, {"fr", kFrenchFemalePronouns},
    {"it", kItalianFemalePronouns}, {"pt", kPortugueseFemalePronouns}, {"ru", kRussianFemalePronouns},
};

constexpr std::string_view kEnglishNameLinks[] = {"of"};
constexpr LanguageWords kNameLinksByLanguage[] = {{"en", kEnglishNameLinks}};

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
std::span<const LanguageWords> name_links_by_language() { return kNameLinksByLanguage; }
std::span<const LanguageWords> strong_place_prepositions_by_language() { return kStrongPlacePrepositionsByLanguage; }
std::span<const LanguageWords> place_nouns_by_language() { return kPlaceNounsByLanguage; }
std::span<const LanguageWords> place_nouns_before_a_link_by_language() { return kPlaceNounsBeforeALinkByLanguage; }
std::span<const LanguageWords> place_links_by_language() { return kPlaceLinksByLanguage; }
std::span<const LanguageWords> nationalities_by_language() { return kNationalitiesByLanguage; }
std::span<const LanguageWords> date_words_before_by_language() { return kDateWordsBeforeByLanguage; }
std::span<const LanguageWords> date_words_after_by_language() { return kDateWordsAfterByLanguage; }
std::span<const LanguageWords> person_nouns_by_language() { return kPersonNounsByLanguage; }
std::span<const LanguageWords> male_pronouns_by_language() { return kMalePronounsByLanguage; }
std::span<const LanguageWords> female_pronouns_by_language() { return kFemalePronounsByLanguage; }
const std::span<const std::string_view> DIALOGUE_VERBS{kDialogueVerbs};
const std::span<const std::string_view> NAME_PARTICLES{kNameParticles};

}  // namespace pelmora::extractor
