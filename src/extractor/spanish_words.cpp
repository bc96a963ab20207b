// The words of Spanish that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// Supplies the Spanish data for name extraction: constant tables, gathered in one
// LanguageWordLists that spanish_words() hands out by reference. Nothing is computed here, so a
// word acts through the lists it stands in, and it may stand in several with a different effect in
// each. Words that form a name are capitalised, words looked for around a name are in lower case,
// and a new entry has to follow its list.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// The second string is the form that variants share: "Sr" and "Señor" both give "Mister", so "Sr
// Pérez" and "Señor Pérez" fold into one name. "Dra" gives "Doctora" and not "Doctor", or a man
// and a woman of one surname would merge.
constexpr TitleWord kTitles[] = {
    {"Sr", "Mister", kMan}, {"Sres", "Mister", kMan}, {"Señor", "Mister", kMan}, {"Sra", "Missus", kWoman, TitleRole::kMarried},
    {"Señora", "Missus", kWoman, TitleRole::kMarried}, {"Srta", "Miss", kWoman, TitleRole::kUnmarried}, {"Señorita", "Miss", kWoman, TitleRole::kUnmarried},
    {"Dña", "Doña", kWoman}, {"Doña", "Doña", kWoman}, {"Dr", "Doctor", kEither}, {"Doctor", "Doctor", kEither},
    {"Dra", "Doctora", kWoman}, {"Doctora", "Doctora", kWoman}, {"Lic", "Licenciado", kMan},
    {"Licenciado", "Licenciado", kMan}, {"Licenciada", "Licenciada", kWoman}, {"Ing", "Ing", kEither},
    {"Profesor", "Professor", kEither}, {"Profesora", "Profesora", kWoman}, {"Capitán", "Capitán", kMan, kStanding},
    {"Coronel", "Coronel", kMan, kStanding}, {"Teniente", "Teniente", kMan, kStanding}, {"Sargento", "Sargento", kMan, kStanding},
    {"General", "General", kMan, kStanding}, {"Conde", "Conde", kMan}, {"Condesa", "Condesa", kWoman},
    {"Duque", "Duque", kMan}, {"Duquesa", "Duquesa", kWoman}, {"Marqués", "Marqués", kMan},
    {"Marquesa", "Marquesa", kWoman}, {"Reina", "Reina", kWoman}, {"Príncipe", "Príncipe", kMan},
    {"Princesa", "Princesa", kWoman}, {"Fray", "Fray", kMan}, {"Sor", "Sor", kWoman},
};

constexpr TitleWord kKinshipWords[] = {
    {"Padre", "Padre", kMan, kStanding}, {"Madre", "Madre", kWoman, kStanding}, {"Hermano", "Hermano", kMan, kStanding},
    {"Hermana", "Hermana", kWoman, kStanding}, {"Tío", "Tío", kMan, kStanding}, {"Tía", "Tía", kWoman, kStanding}, {"Abuelo", "Abuelo", kMan, kStanding},
    {"Abuela", "Abuela", kWoman, kStanding},
};

// check_stop_name drops a name made only of these words and titles ("Pero Ella") but keeps one
// that has another word beside them ("Pero Juan"). Right after a title such a word counts as a
// name.
constexpr std::string_view kFunctionWords[] = {
    "Los", "Las", "Una", "Unos", "Unas", "Del", "Pero", "Porque", "Aunque", "Mientras", "Cuando", "Donde",
    "Como", "Cómo", "Qué", "Quién", "Quiénes", "Cuál", "Cuáles", "Cuándo", "Dónde", "Cuánto", "Ella", "Ellos",
    "Ellas", "Usted", "Ustedes", "Nosotros", "Nosotras", "Vosotros", "Vosotras", "Este", "Esta", "Esto", "Estos",
    "Estas", "Ese", "Esa", "Eso", "Esos", "Esas", "Aquel", "Aquella", "Aquello", "Aquellos", "Aquellas", "Sus",
    "Mis", "Tus", "Nuestro", "Nuestra", "Nuestros", "Nuestras", "Vuestro", "Vuestra", "Todo", "Toda", "Todos",
    "Todas", "Nada", "Algo", "Alguien", "Nadie", "Cada", "Otro", "Otra", "Otros", "Otras", "Pues", "Bueno",
    "Buena", "Bien", "Así", "Muy", "Más", "Menos", "Luego", "Querido", "Querida", "Pobre", "Hola",
    "Adiós", "Gracias", "Con", "Sin", "Para", "Por", "Sobre", "Entre", "Hacia", "Hasta", "Desde", "Tras",
    "Durante", "Según", "Contra", "Además", "Sino", "Incluso", "Quizá", "Quizás", "Hoy", "Ayer", "Ahora",
    "Entonces", "Después", "Antes", "Siempre", "Nunca", "Jamás", "También", "Tampoco", "Aquí", "Allí",
};

// Stronger than a function word: one of these anywhere stops the whole name, even after a title,
// and a final "s" is also tried without it, so "Plaza" stops "Plazas". "Hoy" is in both lists,
// hence "Hoy Juan" is dropped.
constexpr std::string_view kStopNames[] = {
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

// These do not make a name by themselves, not even after a title: "Señor Maestro" is dropped,
// "Maestro Pérez" stays.
constexpr std::string_view kFormsOfAddress[] = {"Maestro", "Excelencia", "Merced", "Majestad", "Alteza"};

// "Domingo" alone is flagged for the whole text to decide, "Domingos" is stopped as a plural, and
// "Señor Domingo" is a plain name.
constexpr std::string_view kCalendarNames[] = {
    "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo", "Enero", "Febrero", "Marzo",
    "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre",
};

// The ten words of kDeterminers plus prepositions. "a" would not fit: Spanish puts it before a
// person who is the object ("vio a Juan").
constexpr std::string_view kNameArticles[] = {
    "el", "la", "los", "las", "un", "una", "unos", "unas", "al", "del",
    "en", "desde", "hacia", "hasta", "ante", "de", "por", "con", "sin", "para", "sobre", "bajo",
};

constexpr std::string_view kSpeechVerbs[] = {"dijo", "preguntó", "respondió", "susurró", "gritó", "contestó", "murmuró"};

constexpr std::string_view kDeterminers[] = {"el", "la", "los", "las", "un", "una", "unos", "unas", "al", "del"};

constexpr std::string_view kPlacePrepositions[] = {"en", "desde", "hacia"};

// "desde" is in the weaker list alone. The nouns are in lower case here because they come right
// before the name ("calle Mayor"); kPlaceNouns has those that open it.
constexpr std::string_view kStrongPlacePrepositions[] = {
    "en", "hacia", "calle", "plaza", "avenida", "paseo", "barrio", "puerto",
};

constexpr std::string_view kPlaceNounsBeforeALink[] = {
    "ciudad", "pueblo", "villa", "puerto", "provincia", "reino", "isla", "barrio",
};
constexpr std::string_view kPlaceLinks[] = {"de"};

// They open a place's name ("Puerta Cerrada", "Calle Mayor").
constexpr std::string_view kPlaceNouns[] = {
    "Calle", "Plaza", "Avenida", "Paseo", "Puente", "Estación", "Parque", "Iglesia", "Catedral", "Castillo",
    "Palacio", "Barrio", "Monte", "Lago", "Puerto", "Puerta", "Cerro", "Sierra",
};

constexpr std::string_view kDateWordsBefore[] = {
    "el", "los", "cada", "en", "desde", "hasta", "de", "próximo", "pasado", "este",
};
// "próximo" and "pasado" are in both date lists because they can stand on either side ("el próximo
// lunes", "el lunes próximo").
constexpr std::string_view kDateWordsAfter[] = {"por", "próximo", "pasado", "siguiente"};

// With the titles written in lower case ("la señora Dulcinea", "don Diego").
constexpr std::string_view kPersonNouns[] = {
    "hermano", "hermana", "padre", "madre", "hijo", "hija", "esposa", "esposo", "marido", "primo", "prima", "tío",
    "tía", "amigo", "amiga", "abuelo", "abuela", "criado", "criada", "señor", "señora", "señorita", "don", "doña",
};

// A verb and a pronoun: "le da Juan", "le dijo".
constexpr std::string_view kParticlesUsedAsWords[] = {"da", "di", "le"};

constexpr std::string_view kYoungerWords[] = {"joven"};

// The accent matters: "el" without it is the article, and would count before masculine nouns.
constexpr std::string_view kMalePronouns[] = {"él"};
constexpr std::string_view kFemalePronouns[] = {"ella"};

// Object pronouns count a third, since they also occur in third-person
// narration.
constexpr std::string_view kFirstPersonSubject[] = {"yo ", "yo,", "yo.", "yo!", "yo?", "yo\n"};
// The space before and the character after keep "me" from being found inside "mesa" or "come".
constexpr std::string_view kFirstPersonObject[] = {" me ", " me,", " me.", " me!", " me?", " me\n"};
// The number divides the count: two "yo" and six "me" weigh 2/1 + 6/3 = 4.
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}, {kFirstPersonObject, 3}};

// Designated initialisers have to keep the order in which the struct declares its members. The
// nationalities are empty because Spanish writes such words in lower case.
constexpr LanguageWordLists kSpanish{
    .code = "es",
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
    .nationalities = {},
    .date_words_before = kDateWordsBefore,
    .date_words_after = kDateWordsAfter,
    .person_nouns = kPersonNouns,
    .younger_words = kYoungerWords,
    .male_pronouns = kMalePronouns,
    .female_pronouns = kFemalePronouns,
    .particles_used_as_words = kParticlesUsedAsWords,
    .first_person = kFirstPerson,
};

}  // namespace

// The constant is initialised at compile time, so the reference is valid for the whole run, static
// initialisation included.
const LanguageWordLists& spanish_words() { return kSpanish; }

}  // namespace pelmora::extractor
