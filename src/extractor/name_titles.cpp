// The title table and its lookup. Kinship words ("Aunt", "Uncle", "Father")
// are left out: a family often calls a character by them alone. So are titles
// that are common given names ("Don", "Duke", "Earl", "Rey").
#include "extractor/name_titles.hpp"

#include <string_view>
#include <unordered_set>

namespace pelmora::extractor {
namespace {

constexpr std::string_view kNameTitles[] = {
    // English
    "Mr", "Mrs", "Ms", "Messrs", "Miss", "Mister", "Missus", "Master", "Madam", "Sir", "Dame", "Lady", "Lord",
    "Dr", "Doctor", "Prof", "Professor", "Rev", "Revd", "Reverend", "Capt", "Captain", "Col", "Colonel", "Maj",
    "Major", "Gen", "General", "Lt", "Lieut", "Lieutenant", "Sgt", "Sergeant", "Cpl", "Corporal", "Adm", "Admiral",
    "Commander", "Commodore", "Insp", "Inspector", "Constable", "Det", "Detective", "Supt", "Superintendent", "Judge",
    "Hon", "Honourable", "Honorable", "Mayor", "Governor", "Senator", "President", "St", "Saint", "King", "Queen",
    "Prince", "Princess", "Duchess", "Count", "Countess", "Baron", "Baroness", "Marquis", "Marquess",
    "Viscount", "Emperor", "Empress", "Tsar", "Czar", "Sultan", "Pope", "Cardinal", "Bishop", "Archbishop", "Abbot",
    // French
    "M", "Mme", "Mmes", "Mlle", "Mlles", "Monsieur", "Madame", "Mademoiselle", "Messieurs", "Mesdames",
    "Maître", "Docteur", "Pr", "Capitaine", "Général", "Commandant", "Sergent", "Abbé", "Comte", "Comtesse", "Duc",
    "Duchesse", "Marquise", "Vicomte", "Vicomtesse", "Baronne", "Princesse", "Roi", "Reine", "Mgr", "Monseigneur",
    // Spanish
    "Sr", "Sra", "Srta", "Sres", "Dña", "Doña", "Señor", "Señora", "Señorita", "Dra", "Doctora", "Lic", "Licenciado",
    "Licenciada", "Ing", "Profesor", "Profesora", "Capitán", "Coronel", "Teniente", "Sargento", "Conde", "Condesa",
    "Duque", "Duquesa", "Marqués", "Marquesa", "Reina", "Príncipe", "Princesa", "Fray", "Sor",
    // Portuguese
    "Senhor", "Senhora", "Senhorita", "Doutor", "Doutora", "Professora", "Capitão", "Tenente", "Condessa",
    "Marquês", "Rainha", "Frei",
    // Italian
    "Sig", "Sigg", "Signor", "Signore", "Signora", "Signorina", "Dott", "Dottor", "Dottore", "Dottoressa",
    "Professore", "Professoressa", "Avv", "Avvocato", "Ingegnere", "Capitano", "Colonnello", "Generale", "Sergente",
    "Conte", "Contessa", "Duca", "Duchessa", "Marchese", "Barone", "Baronessa", "Principe", "Principessa", "Regina",
    "Fra", "Monsignor", "Mons",
    // German
    "Hr", "Hrn", "Fr", "Frl", "Herr", "Herrn", "Frau", "Fräulein", "Doktor", "Hauptmann", "Oberst", "Leutnant",
    "Kapitän", "Graf", "Gräfin", "Fürst", "Fürstin", "Herzog", "Herzogin", "Baronin", "Freiherr", "Freifrau", "König",
    "Königin", "Prinz", "Prinzessin", "Kaiser", "Kaiserin",
    // Russian
    "Господин", "Госпожа", "Доктор", "Капитан", "Полковник", "Генерал", "Майор", "Поручик", "Лейтенант", "Граф",
    "Графиня", "Князь", "Княгиня", "Княжна", "Барон", "Баронесса", "Царь", "Царица", "Император", "Императрица",
    "Профессор",
};

const std::unordered_set<std::string_view>& title_set() {
    static const std::unordered_set<std::string_view> titles(std::begin(kNameTitles), std::end(kNameTitles));
    return titles;
}

}  // namespace

const std::span<const std::string_view> NAME_TITLES{kNameTitles};

bool is_name_title(std::string_view word) {
    if (word.ends_with('.')) word.remove_suffix(1);
    return title_set().contains(word);
}

}  // namespace pelmora::extractor
