// The words of Portuguese that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// Keeps the Portuguese vocabulary in compile-time arrays and gathers them in one
// LanguageWordLists, which portuguese_words hands out by reference. The capitalised lists hold
// words that can look like a name or form part of one; the lower-case word lists hold pronouns and
// words met beside a name. As .determiners and .calendar_names stay empty, these lists give the
// determiner and calendar tests of person_evidence.cpp nothing to work on.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
// Leaves the sex open: the same value that pronoun_after returns when it finds no pronoun.
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// No row has the role kSaint, the one role that opens_with_person_title turns down, so "Conde
// Vasco" is judged a person before its counts are weighed.
constexpr TitleWord kTitles[] = {
    {"Sr", "Mister", kMan}, {"Sra", "Missus", kWoman, TitleRole::kMarried}, {"Srta", "Miss", kWoman, TitleRole::kUnmarried}, {"Dr", "Doctor", kEither},
    {"Dra", "Doctora", kWoman}, {"Senhor", "Mister", kMan}, {"Senhora", "Missus", kWoman, TitleRole::kMarried},
    {"Senhorita", "Miss", kWoman, TitleRole::kUnmarried}, {"Doutor", "Doctor", kEither}, {"Doutora", "Doutora", kWoman},
    {"Professor", "Professor", kEither}, {"Professora", "Professora", kWoman}, {"Capitão", "Capitão", kMan, kStanding},
    {"Coronel", "Coronel", kMan, kStanding}, {"Tenente", "Tenente", kMan, kStanding}, {"General", "General", kMan, kStanding},
    {"Conde", "Conde", kMan}, {"Condessa", "Condessa", kWoman}, {"Marquês", "Marquês", kMan},
    {"Rainha", "Rainha", kWoman}, {"Príncipe", "Príncipe", kMan}, {"Princesa", "Princesa", kWoman},
    {"Frei", "Frei", kMan},
};

// "Avô" and "Avó" differ only in their accent yet give opposite sexes, so accents must survive any
// change to how these words are compared.
constexpr TitleWord kKinshipWords[] = {
    {"Pai", "Pai", kMan, kStanding}, {"Mãe", "Mãe", kWoman, kStanding}, {"Irmão", "Irmão", kMan, kStanding}, {"Irmã", "Irmã", kWoman, kStanding},
    {"Tio", "Tio", kMan, kStanding}, {"Tia", "Tia", kWoman, kStanding}, {"Avô", "Avô", kMan, kStanding}, {"Avó", "Avó", kWoman, kStanding},
};

// Capitalised as at the start of a sentence, where they could pass for names. A name right after
// such a dropped word counts as informative: in "Mas João saiu" the capital of "João" says
// something.
constexpr std::string_view kFunctionWords[] = {
    "Uns", "Umas", "Ele", "Ela", "Eles", "Elas", "Você", "Vocês", "Nós", "Vós", "Seu", "Seus", "Suas", "Meu",
    "Minha", "Meus", "Minhas", "Teu", "Nosso", "Nossa", "Isto", "Essa", "Esse", "Isso", "Aquele", "Aquela",
    "Aquilo", "Quem", "Onde", "Porquê", "Qual", "Quais", "Mas", "Então", "Depois", "Também", "Ainda", "Sim",
    "Não", "Muito", "Bem", "Pois", "Tudo", "Com", "Sem", "Pelo", "Pela", "Pelos", "Pelas", "Até", "Enquanto",
    "Embora", "Talvez", "Obrigado", "Obrigada", "Olá", "Adeus",
};

// The four street words stand in kPlaceNouns too, but is_place_shaped turns down names of fewer
// than two words, so a lone "Rua" is beyond its reach.
constexpr std::string_view kStopNames[] = {
    // feasts, deities and exclamations; place names
    "Natal", "Páscoa", "Deus", "Rua", "Praça", "Avenida", "Largo",
};

constexpr std::string_view kFormsOfAddress[] = {"Mestre", "Excelência", "Majestade", "Alteza"};

constexpr std::string_view kNameArticles[] = {
    "a", "o", "os", "um", "umas", "uns", "do", "da", "dos", "das", "no", "na", "nos", "nas", "ao", "aos", "às",
    "de",
};

// One form serves both sexes, before or after the name ("perguntou Maria", "Maria respondeu").
// Such a neighbour is a sign of a person but records no sex.
constexpr std::string_view kSpeechVerbs[] = {"perguntou", "respondeu", "sussurrou", "gritou", "murmurou"};

constexpr std::string_view kPlacePrepositions[] = {"em"};
// "em" stands in both preposition lists. The wider place test needs at least two uses, while
// stands_inside can act on a single one if its share is reached.
constexpr std::string_view kStrongPlacePrepositions[] = {"em", "rua", "praça", "avenida", "largo"};

// Works together with kPlaceLinks, as in "cidade de Coimbra". The link proves nothing alone, since
// "de" also stands before people ("a casa de Maria").
constexpr std::string_view kPlaceNounsBeforeALink[] = {
    "cidade", "vila", "aldeia", "porto", "província", "ilha",
};
constexpr std::string_view kPlaceLinks[] = {"de"};

// Compared with the first and last word of a name as written, hence the capitals: "Rua Augusta"
// matches by its first word. "João Serra" matches by its last, unless a titled name such as
// "Senhor Serra" shows that word to be a surname.
constexpr std::string_view kPlaceNouns[] = {
    "Rua", "Praça", "Avenida", "Largo", "Ponte", "Igreja", "Palácio", "Monte", "Lago", "Porto", "Serra",
};

// With the titles written in lower case ("o senhor João", "dona Maria").
constexpr std::string_view kPersonNouns[] = {
    "irmão", "irmã", "pai", "mãe", "filho", "filha", "esposa", "marido", "primo", "prima", "tio", "tia", "amigo",
    "amiga", "senhor", "senhora", "dona", "dom",
};

// Not one of the signs that person_signs adds up, so "o jovem Pedro" does not by itself weigh
// against uses as a place.
constexpr std::string_view kYoungerWords[] = {"jovem"};

// Matched as a whole lower-case word: "João parou, e ele sorriu" gives a man at the third word,
// while "dele" does not match.
constexpr std::string_view kMalePronouns[] = {"ele"};
constexpr std::string_view kFemalePronouns[] = {"ela"};

// The patterns Spanish has, object pronouns counting a third.
constexpr std::string_view kFirstPersonSubject[] = {"yo ", "yo,", "yo.", "yo!", "yo?", "yo\n"};
// The leading space keeps word endings out: "nome " contains "me " but not " me ".
constexpr std::string_view kFirstPersonObject[] = {" me ", " me,", " me.", " me!", " me?", " me\n"};
// The second number divides, so a larger one makes a pattern weigh less: nine object matches weigh
// as much as three undivided ones.
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}, {kFirstPersonObject, 3}};

// Portuguese writers put articles before given names ("o João"): there are
// no determiners that would make a name a noun. Nationalities are written
// in lower case.
constexpr LanguageWordLists kPortuguese{
    .code = "pt",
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
    .particles_used_as_words = {},
    .first_person = kFirstPerson,
};

}  // namespace

// The object is a constant with static storage, so the reference stays valid for the whole run and
// can be used during static initialisation.
const LanguageWordLists& portuguese_words() { return kPortuguese; }

}  // namespace pelmora::extractor
