// The function-word lists, one per language. Words that are also common given
// names in the same language ("Will", "Mia", "Mai", "Sue") are left out, and so
// are the titles, which have lists of their own.
#include "extractor/function_words.hpp"

namespace pelmora::extractor {
namespace {

// Mostly words that get a capital by opening a sentence or a line of speech, hence the commands at
// the end ("Come", "Listen", "Wait"). "Dear", "Poor", "Old", "Young" and "Little" matter for
// another reason: they stand right before a name ("Poor Oliver"). The auxiliaries leave out "May"
// as well as "Will", since both are given names. No word has fewer than three letters, so "He" and
// "It" are not here.
constexpr std::string_view kEnglishFunctionWords[] = {
    "The", "And", "But", "Nor", "Yet", "For", "Then", "Than", "Thus", "Hence", "Also", "Still", "However",
    "Therefore", "Moreover", "Besides", "Meanwhile", "Nevertheless", "Nonetheless", "Otherwise", "Instead",
    "Indeed", "Perhaps", "Maybe", "Certainly", "Surely", "Really", "Quite", "Rather", "Very", "Only", "Even",
    "Just", "Almost", "Now", "Here", "There", "Where", "When", "Whenever", "While", "Whilst", "Why", "What",
    "Whatever", "Which", "Whichever", "Who", "Whoever", "Whom", "Whose", "How", "This", "That", "These", "Those",
    "Such", "She", "You", "They", "Him", "Her", "Hers", "His", "Its", "Our", "Ours", "Your", "Yours", "Their",
    "Theirs", "Them", "Mine", "Thy", "Thee", "Thou", "Thine", "Myself", "Yourself", "Himself", "Herself",
    "Itself", "Ourselves", "Yourselves", "Themselves", "Nobody", "Somebody", "Everybody", "Anybody", "Nothing",
    "Something", "Everything", "Anything", "Someone", "Everyone", "Anyone", "None", "All", "Some", "Any", "Each",
    "Every", "Both", "Either", "Neither", "Many", "Much", "Few", "Several", "Most", "More", "Less", "Other",
    "Another", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "First", "Last",
    "Next", "Well", "Dear", "Poor", "Good", "Old", "Young", "Little", "Alas", "Hallo", "Hello", "Hullo", "Halloo", "Hurrah", "Hush", "Pray",
    "Nay", "Aye", "Yes", "Okay", "Pshaw", "Bah", "Hum", "Hmm", "Ugh", "Thank", "Thanks", "Please", "Sorry",
    "Goodbye", "Farewell", "Not", "Never", "Always", "Often", "Sometimes", "Soon", "Once", "Again", "Already",
    "Afterwards", "Presently", "Suddenly", "Later", "Today", "Tonight", "Tomorrow", "Yesterday", "With",
    "Without", "From", "After", "Before", "Upon", "Into", "Onto", "Over", "Under", "About", "Above", "Below",
    "Behind", "Beside", "Between", "Beyond", "During", "Through", "Throughout", "Toward", "Towards", "Within",
    "Across", "Along", "Among", "Amongst", "Around", "Against", "Near", "Like", "Unlike", "Except", "Till",
    "Until", "Since", "Because", "Although", "Though", "Unless", "Whether", "Whereas", "Wherever", "Was", "Were",
    "Are", "Had", "Has", "Have", "Did", "Does", "Can", "Could", "Would", "Should", "Shall", "Must", "Might", "Let",
    "Come", "Look", "See", "Listen", "Stay", "Wait", "Take", "Give", "Tell", "Bring", "Keep", "Put", "Get", "Make",
    "Hold", "Leave", "Send", "Show", "Try", "Mind",
};

// Question words stand with and without the accent ("Como" and "Cómo", "Donde" and "Dónde"),
// because the two spellings are different words and different bytes; one entry does not match the
// other. Forms that vary by gender and number are written out one by one, as nothing here derives
// "Nuestras" from "Nuestro".
constexpr std::string_view kSpanishFunctionWords[] = {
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

// The same words as kFunctionWords in french_words.cpp, kept as an array of its own: a word added
// or removed here must be changed there too if the two are to agree.
constexpr std::string_view kFrenchFunctionWords[] = {
    "Les", "Une", "Des", "Aux", "Elle", "Elles", "Ils", "Nous", "Vous", "Lui", "Leur", "Leurs", "Son", "Ses",
    "Mon", "Mes", "Ton", "Tes", "Notre", "Votre", "Nos", "Vos", "Cet", "Cette", "Ces", "Cela", "Ceci", "Celui",
    "Celle", "Ceux", "Celles", "Qui", "Que", "Quoi", "Quel", "Quelle", "Quels", "Quelles", "Comment", "Pourquoi",
    "Quand", "Mais", "Donc", "Car", "Puis", "Alors", "Ensuite", "Enfin", "Ainsi", "Aussi", "Pourtant",
    "Cependant", "Lorsque", "Comme", "Parce", "Puisque", "Très", "Tout", "Tous", "Toute", "Toutes", "Rien",
    "Chaque", "Voici", "Voilà", "Oui", "Non", "Hélas", "Pauvre", "Cher", "Chère", "Bon", "Bonne", "Dans", "Avec",
    "Sans", "Pour", "Par", "Chez", "Sur", "Sous", "Après", "Avant", "Depuis", "Pendant", "Vers", "Contre",
    "Malgré", "Selon", "Jamais", "Toujours", "Encore", "Déjà", "Ici", "Même", "Merci", "Bonjour", "Adieu",
};

// "Sie", "Ihr", "Ihnen" and their kin take a capital within a sentence too when they address
// someone politely, so for them a capital proves nothing even far from a sentence's start. "Dass"
// and "Daß" are both listed because manuscripts follow either the newer or the older spelling.
// Case endings are written out ("Seine", "Seinen", "Seinem"), since an entry covers only its own
// form.
constexpr std::string_view kGermanFunctionWords[] = {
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

// "Mio", "Miei" and "Mie" stand without "Mia", which is a given name; adding it to complete the
// set would break the rule at the top of the file. Some words that Italian shares with its
// neighbours are found in their lists and not in this one: "Con" and "Una" in the Spanish, "Non"
// in the French.
constexpr std::string_view kItalianFunctionWords[] = {
    "Gli", "Uno", "Dei", "Degli", "Delle", "Della", "Dello", "Lei", "Loro", "Noi", "Voi", "Questo", "Questa",
    "Questi", "Queste", "Quello", "Quella", "Quelli", "Quelle", "Che", "Chi", "Cosa", "Dove", "Perché", "Quale",
    "Quali", "Quanto", "Quanta", "Però", "Poi", "Allora", "Dunque", "Quindi", "Anche", "Ancora", "Già",
    "Sempre", "Ecco", "Bene", "Molto", "Caro", "Povero", "Povera", "Suo", "Sua", "Suoi", "Mio",
    "Miei", "Mie", "Tuo", "Tua", "Nostro", "Nostra", "Vostro", "Vostra", "Tutto", "Tutta", "Tutti",
    "Tutte", "Niente", "Nulla", "Ogni", "Tra", "Senza", "Dopo", "Prima", "Sopra", "Sotto", "Verso", "Oppure",
    "Mentre", "Sebbene", "Benché", "Grazie", "Buongiorno", "Addio", "Eppure", "Forse",
};

constexpr std::string_view kPortugueseFunctionWords[] = {
    "Uns", "Umas", "Ele", "Ela", "Eles", "Elas", "Você", "Vocês", "Nós", "Vós", "Seu", "Seus", "Suas", "Meu",
    "Minha", "Meus", "Minhas", "Teu", "Nosso", "Nossa", "Isto", "Essa", "Esse", "Isso", "Aquele", "Aquela",
    "Aquilo", "Quem", "Onde", "Porquê", "Qual", "Quais", "Mas", "Então", "Depois", "Também", "Ainda", "Sim",
    "Não", "Muito", "Bem", "Pois", "Tudo", "Com", "Sem", "Pelo", "Pela", "Pelos", "Pelas", "Até", "Enquanto",
    "Embora", "Talvez", "Obrigado", "Obrigada", "Olá", "Adeus",
};

// Printed Russian often writes "е" for "ё", so "Ещё" stands beside "Еще"; "Все" and "Всё" are also
// two words in their own right. In UTF-8 each of these letters takes two bytes, so a three-letter
// word such as "Они" has a size() of six: a length limit counted in bytes would treat this list
// differently from the English one.
constexpr std::string_view kRussianFunctionWords[] = {
    "Они", "Она", "Оно", "Это", "Эта", "Этот", "Эти", "Тот", "Того", "Что", "Как", "Вот", "Тут", "Там", "Так",
    "Нет", "Кто", "Где", "Когда", "Почему", "Зачем", "Куда", "Откуда", "Его", "Ему", "Ней", "Них", "Вас",
    "Нас", "Мне", "Меня", "Тебя", "Тебе", "Вам", "Нам", "Мой", "Моя", "Моё", "Мои", "Твой", "Твоя", "Наш",
    "Наша", "Ваш", "Ваша", "Свой", "Все", "Всё", "Весь", "Вся", "Уже", "Если", "Тогда", "Потом", "Однако",
    "Ведь", "Лишь", "Только", "Или", "Чтобы", "Хотя", "Пока", "Даже", "Ещё", "Еще", "Очень", "Бедный",
    "Бедная", "Милый", "Милая", "Дорогой", "Дорогая", "Здравствуйте", "Спасибо", "Прощайте", "Для", "Без",
    "Под", "Над", "Перед", "Через", "После", "Около", "Кроме", "Против", "Между",
};

// Ties each list to its two-letter language code, the same form that french_words.cpp uses for
// .code. The arrays above are private to this file, so a new list reaches no caller until it has a
// row here. Each code has one row.
constexpr LanguageWords kFunctionWordsByLanguage[] = {
    {"en", kEnglishFunctionWords}, {"es", kSpanishFunctionWords}, {"fr", kFrenchFunctionWords},
    {"de", kGermanFunctionWords}, {"it", kItalianFunctionWords}, {"pt", kPortugueseFunctionWords},
    {"ru", kRussianFunctionWords},
};

}  // namespace

// Hands out a view of the table, not a copy; the table lives as long as the program, so the span
// may be kept. There is no lookup by code here: a caller walks the rows and must decide for itself
// what to do when no row has its language.
std::span<const LanguageWords> function_words_by_language() { return kFunctionWordsByLanguage; }

}  // namespace pelmora::extractor
