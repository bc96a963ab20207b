// The title lists and the forms titles are compared in. Kinship words
// ("Aunt", "Uncle", "Father") are left out: a family often calls a character
// by them alone. So are titles that are common given names ("Don", "Duke",
// "Earl", "Rey").
#include "extractor/name_titles.hpp"

#include <algorithm>
#include <utility>

namespace pelmora::extractor {
namespace {

// Spelling counts to the letter, since the lookups below compare whole strings. A new title may
// need three entries: here as written, in kTitleVariants if it has another compared form, and in a
// sex list under that compared form. A title left out of both sex lists simply counts as either
// sex.
constexpr std::string_view kEnglishTitles[] = {
    "Mr", "Mrs", "Ms", "Messrs", "Miss", "Mister", "Missus", "Master", "Madam", "Sir", "Dame", "Lady", "Lord",
    "Dr", "Doctor", "Prof", "Professor", "Rev", "Revd", "Reverend", "Capt", "Captain", "Col", "Colonel", "Maj",
    "Major", "Gen", "General", "Lt", "Lieut", "Lieutenant", "Sgt", "Sergeant", "Cpl", "Corporal", "Adm", "Admiral",
    "Commander", "Commodore", "Insp", "Inspector", "Constable", "Det", "Detective", "Supt", "Superintendent", "Judge",
    "Hon", "Honourable", "Honorable", "Mayor", "Governor", "Senator", "President", "St", "Saint", "King", "Queen",
    "Prince", "Princess", "Duchess", "Count", "Countess", "Baron", "Baroness", "Marquis", "Marquess",
    "Viscount", "Emperor", "Empress", "Tsar", "Czar", "Sultan", "Pope", "Cardinal", "Bishop", "Abbot", "Comrade",
    // courtesy titles English prose borrows
    "M", "Mme", "Mlle", "Monsieur", "Madame", "Mademoiselle", "Signor", "Signora", "Signorina", "Herr", "Frau",
    "Fräulein", "Señor", "Señora", "Señorita",
};
// "M", "Mme" and "Mlle" stand in the English list too and share its compared forms, as
// kTitleVariants knows no language. "Docteur" compares as "Doctor", so it shows no sex.
constexpr std::string_view kFrenchTitles[] = {
    "M", "Mme", "Mmes", "Mlle", "Mlles", "Monsieur", "Madame", "Mademoiselle", "Messieurs", "Mesdames",
    "Maître", "Docteur", "Pr", "Capitaine", "Général", "Commandant", "Sergent", "Abbé", "Comte", "Comtesse", "Duc",
    "Duchesse", "Marquise", "Vicomte", "Vicomtesse", "Baronne", "Princesse", "Roi", "Reine", "Mgr", "Monseigneur",
    // shared with English
    "Baron", "Marquis", "Prince", "Colonel", "Lord", "Lady", "Sir", "Miss",
};
// "Dr" and "Dra" stay two titles: the first becomes "Doctor", which either sex may hold, the
// second "Doctora", which is a woman's.
constexpr std::string_view kSpanishTitles[] = {
    "Sr", "Sra", "Srta", "Sres", "Dña", "Doña", "Señor", "Señora", "Señorita", "Dr", "Dra", "Doctor", "Doctora",
    "Lic", "Licenciado", "Licenciada", "Ing", "Profesor", "Profesora", "Capitán", "Coronel", "Teniente", "Sargento",
    "General", "Conde", "Condesa", "Duque", "Duquesa", "Marqués", "Marquesa", "Reina", "Príncipe", "Princesa",
    "Fray", "Sor",
};
constexpr std::string_view kPortugueseTitles[] = {
    "Sr", "Sra", "Srta", "Dr", "Dra", "Senhor", "Senhora", "Senhorita", "Doutor", "Doutora", "Professor",
    "Professora", "Capitão", "Coronel", "Tenente", "General", "Conde", "Condessa", "Marquês", "Rainha",
    "Príncipe", "Princesa", "Frei",
};
// "Sig", "Sigg" and "Signore" all compare as "Signor", a man's title. "Dott" and "Dottor" become
// "Dottore", which is in neither sex list, while "Dottoressa" is its own form and a woman's.
constexpr std::string_view kItalianTitles[] = {
    "Sig", "Sigg", "Signor", "Signore", "Signora", "Signorina", "Dott", "Dottor", "Dottore", "Dottoressa",
    "Prof", "Professore", "Professoressa", "Avv", "Avvocato", "Ingegnere", "Capitano", "Colonnello", "Generale",
    "Sergente", "Conte", "Contessa", "Duca", "Duchessa", "Marchese", "Barone", "Baronessa", "Principe",
    "Principessa", "Regina", "Fra", "Monsignor", "Mons",
};
// Inflected forms are listed because they too stand before names: "Herrn" and "Hrn" compare as
// "Herr". "Frl" becomes "Fräulein", which stays apart from "Frau" though both are a woman's.
constexpr std::string_view kGermanTitles[] = {
    "Hr", "Hrn", "Fr", "Frl", "Herr", "Herrn", "Frau", "Fräulein", "Dr", "Doktor", "Prof", "Professor",
    "Hauptmann", "Oberst", "Leutnant", "Major", "General", "Kapitän", "Graf", "Gräfin", "Fürst", "Fürstin",
    "Herzog", "Herzogin", "Baron", "Baronin", "Freiherr", "Freifrau", "König", "Königin", "Prinz", "Prinzessin",
    "Kaiser", "Kaiserin",
    // borrowed
    "Monsieur", "Madame", "Mademoiselle", "Miss", "Lord", "Lady", "Sir",
};
// None of these has a row in kTitleVariants, so each is its own compared form, and the sex lists
// must repeat it in Cyrillic: "Барон" and "Baron" are different strings.
constexpr std::string_view kRussianTitles[] = {
    "Господин", "Госпожа", "Доктор", "Капитан", "Полковник", "Генерал", "Майор", "Поручик", "Лейтенант", "Граф",
    "Графиня", "Князь", "Княгиня", "Княжна", "Барон", "Баронесса", "Царь", "Царица", "Император", "Императрица",
    "Профессор", "Товарищ",
};

// A list reaches callers only through its row here, so a new language needs both.
constexpr LanguageWords kTitlesByLanguage[] = {
    {"en", kEnglishTitles}, {"es", kSpanishTitles}, {"fr", kFrenchTitles}, {"de", kGermanTitles},
    {"pt", kPortugueseTitles}, {"it", kItalianTitles}, {"ru", kRussianTitles},
};

// Abbreviations and variants, each with the form it is compared in.
constexpr std::pair<std::string_view, std::string_view> kTitleVariants[] = {
    {"Mr", "Mister"}, {"Messrs", "Mister"}, {"Mrs", "Missus"}, {"Dr", "Doctor"}, {"Prof", "Professor"}, {"Rev", "Reverend"},
    {"Revd", "Reverend"}, {"Capt", "Captain"}, {"Col", "Colonel"}, {"Maj", "Major"}, {"Gen", "General"},
    {"Lt", "Lieutenant"}, {"Lieut", "Lieutenant"}, {"Sgt", "Sergeant"}, {"Cpl", "Corporal"}, {"Adm", "Admiral"},
    {"Insp", "Inspector"}, {"Det", "Detective"}, {"Supt", "Superintendent"}, {"Hon", "Honourable"},
    {"Honorable", "Honourable"}, {"St", "Saint"}, {"Czar", "Tsar"},
    {"M", "Monsieur"}, {"Messieurs", "Monsieur"}, {"Mme", "Madame"}, {"Mmes", "Madame"}, {"Mesdames", "Madame"},
    {"Mlle", "Mademoiselle"}, {"Mlles", "Mademoiselle"}, {"Mgr", "Monseigneur"}, {"Pr", "Professeur"},
    {"Sr", "Señor"}, {"Sres", "Señor"}, {"Sra", "Señora"}, {"Srta", "Señorita"}, {"Dña", "Doña"}, {"Dra", "Doctora"},
    {"Lic", "Licenciado"},
    {"Sig", "Signor"}, {"Sigg", "Signor"}, {"Signore", "Signor"}, {"Dott", "Dottore"}, {"Dottor", "Dottore"}, {"Avv", "Avvocato"},
    {"Mons", "Monsignor"},
    {"Hr", "Herr"}, {"Hrn", "Herr"}, {"Herrn", "Herr"}, {"Fr", "Frau"}, {"Frl", "Fräulein"},
    {"Doktor", "Doctor"}, {"Docteur", "Doctor"},
};

// Holds compared forms: "Mrs" is found because title_key turns it into "Missus" first. "Madame" is
// not here, so it does not count as a married title.
constexpr std::string_view kMarriedTitles[] = {"Missus"};

// Compared forms, so "Mr", "Messrs" and "Mister" are one entry.
constexpr std::string_view kMaleTitles[] = {
    "Mister", "Master", "Sir", "Lord", "King", "Prince", "Count", "Baron", "Marquis", "Marquess", "Viscount",
    "Emperor", "Tsar", "Sultan", "Pope", "Abbot", "Monsieur", "Signor", "Herr", "Señor",
    "Comte", "Duc", "Vicomte", "Roi", "Monseigneur", "Abbé",
    "Conde", "Duque", "Marqués", "Príncipe", "Fray", "Licenciado",
    "Senhor", "Marquês", "Frei",
    "Conte", "Duca", "Marchese", "Barone", "Principe", "Fra", "Monsignor",
    "Graf", "Fürst", "Herzog", "Freiherr", "König", "Prinz", "Kaiser",
    "Господин", "Граф", "Князь", "Барон", "Царь", "Император",
};
// Compared forms again, so "Mme" is covered by "Madame" and "Sra" by "Señora". Keep the list free
// of anything in kMaleTitles: title_sex looks there first, and a title in both would count as a
// man's.
constexpr std::string_view kFemaleTitles[] = {
    "Missus", "Miss", "Ms", "Madam", "Dame", "Lady", "Queen", "Princess", "Duchess", "Countess", "Baroness",
    "Empress", "Madame", "Mademoiselle", "Signora", "Signorina", "Frau", "Fräulein", "Señora", "Señorita",
    "Comtesse", "Duchesse", "Marquise", "Vicomtesse", "Baronne", "Princesse", "Reine",
    "Doña", "Doctora", "Profesora", "Licenciada", "Condesa", "Duquesa", "Marquesa", "Reina", "Princesa", "Sor",
    "Senhora", "Senhorita", "Doutora", "Professora", "Condessa", "Rainha",
    "Dottoressa", "Professoressa", "Contessa", "Duchessa", "Baronessa", "Principessa", "Regina",
    "Gräfin", "Fürstin", "Herzogin", "Baronin", "Freifrau", "Königin", "Prinzessin", "Kaiserin",
    "Госпожа", "Графиня", "Княгиня", "Княжна", "Баронесса", "Царица", "Императрица",
};

}  // namespace

// The view is of a constant array that lasts as long as the program, so callers may keep it.
std::span<const LanguageWords> name_titles_by_language() { return kTitlesByLanguage; }

// Looks a title up once and does not follow the result further, so the right-hand form of a
// variant must never itself be listed as a variant. A known variant gives a view of a constant;
// anything else gives back the caller's own view, which is good only while the caller's text
// lives.
std::string_view title_key(std::string_view title) {
    for (const auto& [variant, key] : kTitleVariants) {
        if (variant == title) return key;
    }
    // Full forms such as "Captain" end here, as do titles without variants such as "Miss". So does
    // "Dr." with its full stop, which matches no row.
    return title;
}

// Expects the result of title_key: "Missus" gives true, but a raw "Mrs" gives false.
bool is_married_title(std::string_view key) {
    return std::find(std::begin(kMarriedTitles), std::end(kMarriedTitles), key) != std::end(kMarriedTitles);
}

// Takes a compared form as well. "Messrs" becomes "Mister" in title_key and is then found among
// the men's titles; passed in raw it would match neither list and show no sex.
PersonSex title_sex(std::string_view key) {
    if (std::find(std::begin(kMaleTitles), std::end(kMaleTitles), key) != std::end(kMaleTitles)) {
        return PersonSex::kMale;
    }
    if (std::find(std::begin(kFemaleTitles), std::end(kFemaleTitles), key) != std::end(kFemaleTitles)) {
        return PersonSex::kFemale;
    }
    // Reached by titles either sex may hold, such as "Doctor", and equally by an empty or unknown
    // string, so this result does not prove that the word is a title.
    return PersonSex::kNone;
}

}  // namespace pelmora::extractor
