// The words of Russian that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// Keeps the Russian vocabulary in compile-time arrays and gathers them in one LanguageWordLists,
// which russian_words hands out by reference. Russian inflects its words and often prints "ё" as
// "е", so several lists carry more than one form or spelling of a word. With .determiners empty,
// the place tests of person_evidence.cpp rest on prepositions and place nouns.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// No row has the role kSaint, so a name of several words that one of these titles opens, such as
// "Граф Орлов", counts as a person whatever its counts show.
constexpr TitleWord kTitles[] = {
    {"Господин", "Mister", kMan}, {"Госпожа", "Missus", kWoman, TitleRole::kMarried}, {"Доктор", "Doctor", kEither},
    {"Капитан", "Капитан", kMan, kStanding}, {"Полковник", "Полковник", kMan, kStanding}, {"Генерал", "Генерал", kMan, kStanding},
    {"Майор", "Майор", kMan, kStanding}, {"Поручик", "Поручик", kMan, kStanding}, {"Лейтенант", "Лейтенант", kMan, kStanding},
    {"Граф", "Граф", kMan}, {"Графиня", "Графиня", kWoman}, {"Князь", "Князь", kMan},
    {"Княгиня", "Княгиня", kWoman}, {"Княжна", "Княжна", kWoman, TitleRole::kUnmarried}, {"Барон", "Барон", kMan},
    {"Баронесса", "Баронесса", kWoman}, {"Царь", "Царь", kMan}, {"Царица", "Царица", kWoman},
    {"Император", "Император", kMan}, {"Императрица", "Императрица", kWoman}, {"Профессор", "Professor", kEither},
    {"Товарищ", "Товарищ", kEither},
};

// Both spellings of the aunt lead to the same second text, "Тётя", so that "Тетя Маша" and "Тётя
// Маша" do not differ by their title.
constexpr TitleWord kKinshipWords[] = {
    {"Дядя", "Дядя", kMan, kStanding}, {"Тётя", "Тётя", kWoman, kStanding}, {"Тетя", "Тётя", kWoman, kStanding}, {"Брат", "Брат", kMan, kStanding},
    {"Сестра", "Сестра", kWoman, kStanding},
};

// The adjectives are here because they open a phrase around a name: once "Бедная" is dropped from
// "Бедная Лиза", "Лиза" is left and its capital counts as informative.
constexpr std::string_view kFunctionWords[] = {
    "Они", "Она", "Оно", "Это", "Эта", "Этот", "Эти", "Тот", "Того", "Что", "Как", "Вот", "Тут", "Там", "Так",
    "Нет", "Кто", "Где", "Когда", "Почему", "Зачем", "Куда", "Откуда", "Его", "Ему", "Ней", "Них", "Вас",
    "Нас", "Мне", "Меня", "Тебя", "Тебе", "Вам", "Нам", "Мой", "Моя", "Моё", "Мои", "Твой", "Твоя", "Наш",
    "Наша", "Ваш", "Ваша", "Свой", "Все", "Всё", "Весь", "Вся", "Уже", "Если", "Тогда", "Потом", "Однако",
    "Ведь", "Лишь", "Только", "Или", "Чтобы", "Хотя", "Пока", "Даже", "Ещё", "Еще", "Очень", "Бедный",
    "Бедная", "Милый", "Милая", "Дорогой", "Дорогая", "Здравствуйте", "Спасибо", "Прощайте", "Для", "Без",
    "Под", "Над", "Перед", "Через", "После", "Около", "Кроме", "Против", "Между",
};

// "Боже" and "Господи" are forms used in calls and exclamations, listed as they appear in the
// text.
constexpr std::string_view kStopNames[] = {
    // feasts, deities and exclamations
    "Рождество", "Пасха", "Бог", "Боже", "Господи",
};

constexpr std::string_view kFormsOfAddress[] = {"Барин", "Барыня", "Сударь", "Сударыня", "Батюшка", "Матушка"};

// Russian has no articles, so prepositions fill this list. "в" and "из" are also in
// kPlacePrepositions; a change to one list does not carry over to the other.
constexpr std::string_view kNameArticles[] = {
    "в", "на", "из", "из-за", "к", "от", "до", "по", "при", "через", "между",
};

// The past tense agrees with the speaker, so a verb needs a row for each gender ("сказал",
// "сказала"). The match still adds only to beside_speech_verb, which keeps no sex.
constexpr std::string_view kSpeechVerbs[] = {
    "сказал", "сказала", "спросил", "спросила", "ответил", "ответила", "прошептал", "прошептала",
    "крикнул", "крикнула", "пробормотал",
};

// "из" is missing from the strong list below, so "из Москвы" counts only for the wider test, which
// needs at least two uses; "в Москве" counts for stands_inside as well.
constexpr std::string_view kPlacePrepositions[] = {"в", "во", "из"};

// With the nouns written before a street's or a town's name ("улица
// Гороховая").
constexpr std::string_view kStrongPlacePrepositions[] = {
    "в", "во", "улица", "улице", "улицу", "улицы", "площадь", "площади", "проспект", "проспекте", "переулок",
    "переулке", "город", "городе", "города", "село", "селе", "деревня", "деревне",
};

// Compared with the first and last word of a name exactly as written: "Сенатская Площадь" matches
// by its last word. Another case ending would need a row of its own.
constexpr std::string_view kPlaceNouns[] = {
    "Улица", "Площадь", "Проспект", "Переулок", "Набережная", "Мост", "Собор", "Дворец",
};

// The second row holds case forms, because the noun changes with its role in the sentence: "увидел
// брата Ивана" is matched by "брата", not by "брат".
constexpr std::string_view kPersonNouns[] = {
    "брат", "сестра", "отец", "мать", "сын", "дочь", "жена", "муж", "друг", "подруга", "дядя", "тётя", "тетя",
    "брата", "сестру", "сестры", "отца", "сына", "дочери", "жену", "жены", "мужа", "друга",
};

constexpr std::string_view kYoungerWords[] = {"молодой", "молодого"};

// The forms with "н" follow prepositions ("у него", "к нему"). "им" can also mean "them" and is
// not listed, so the search passes over it.
constexpr std::string_view kMalePronouns[] = {"он", "его", "ему", "него", "нему", "нём"};
// Words are compared whole and exactly, so "её" and "ее" each need a row. In "Анна встала, и ей"
// the third word gives a woman.
constexpr std::string_view kFemalePronouns[] = {"она", "её", "ее", "ей", "неё", "нее", "ней"};

// Russian has no articles to make a name a noun, writes nationalities in
// lower case and has no first-person patterns.
constexpr LanguageWordLists kRussian{
    .code = "ru",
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
    .place_nouns_before_a_link = {},
    .place_links = {},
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
    .first_person = {},
};

}  // namespace

// Returns the one shared constant, which lives as long as the program; callers get read-only
// access and own nothing.
const LanguageWordLists& russian_words() { return kRussian; }

}  // namespace pelmora::extractor
