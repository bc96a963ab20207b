// The words of English that the extractor knows.
#include "extractor/language_words.hpp"

namespace pelmora::extractor {
namespace {

// Supplies the English vocabulary as compile-time arrays, gathered into the single record kEnglish
// that english_words() hands out. The title and kinship rows pair a spelling with a shared form, a
// sex and sometimes a role, while the other word tables are bare strings whose meaning comes from
// the field they fill. Words that could pass for a name or open one are capitalised; words that
// stand around names are in lower case, save "I". A word may sit in several tables, and each copy
// is kept by hand.
constexpr auto kMan = PersonSex::kMale;
constexpr auto kWoman = PersonSex::kFemale;
// A title that fits either sex settles nothing about its bearer: "Doctor" is entered so, while
// "Colonel" counts as male.
constexpr auto kEither = PersonSex::kNone;
constexpr auto kStanding = TitleRole::kStanding;

// Spellings that share a second member are one title: "Mr", "Messrs", "Monsieur" and "Herr" all
// give "Mister", and "Czar" gives "Tsar". The abbreviations are entered without their full stop. A
// row of three members takes the default role, so a role has to be written on each spelling that
// needs it, as on both "Capt" and "Captain".
constexpr TitleWord kTitles[] = {
    {"Mr", "Mister", kMan}, {"Mister", "Mister", kMan}, {"Messrs", "Mister", kMan},
    {"Mrs", "Missus", kWoman, TitleRole::kMarried}, {"Missus", "Missus", kWoman, TitleRole::kMarried},
    {"Ms", "Ms", kWoman}, {"Miss", "Miss", kWoman, TitleRole::kUnmarried}, {"Master", "Master", kMan, TitleRole::kUnmarried}, {"Madam", "Madam", kWoman},
    {"Sir", "Sir", kMan}, {"Dame", "Dame", kWoman}, {"Lady", "Lady", kWoman, kStanding}, {"Lord", "Lord", kMan},
    {"Dr", "Doctor", kEither}, {"Doctor", "Doctor", kEither}, {"Prof", "Professor", kEither},
    {"Professor", "Professor", kEither}, {"Rev", "Reverend", kEither}, {"Revd", "Reverend", kEither},
    {"Reverend", "Reverend", kEither}, {"Capt", "Captain", kMan, kStanding}, {"Captain", "Captain", kMan, kStanding},
    {"Col", "Colonel", kMan, kStanding}, {"Colonel", "Colonel", kMan, kStanding}, {"Maj", "Major", kMan, kStanding},
    {"Major", "Major", kMan, kStanding}, {"Gen", "General", kMan, kStanding}, {"General", "General", kMan, kStanding},
    {"Lt", "Lieutenant", kMan, kStanding}, {"Lieut", "Lieutenant", kMan, kStanding}, {"Lieutenant", "Lieutenant", kMan, kStanding},
    {"Sgt", "Sergeant", kMan, kStanding}, {"Sergeant", "Sergeant", kMan, kStanding}, {"Cpl", "Corporal", kMan, kStanding},
    {"Corporal", "Corporal", kMan, kStanding}, {"Adm", "Admiral", kMan, kStanding}, {"Admiral", "Admiral", kMan, kStanding},
    {"Commander", "Commander", kMan, kStanding}, {"Commodore", "Commodore", kMan, kStanding}, {"Insp", "Inspector", kEither},
    {"Inspector", "Inspector", kEither}, {"Constable", "Constable", kEither}, {"Det", "Detective", kEither},
    {"Detective", "Detective", kEither}, {"Supt", "Superintendent", kEither},
    {"Superintendent", "Superintendent", kEither}, {"Judge", "Judge", kEither}, {"Hon", "Honourable", kEither},
    {"Honourable", "Honourable", kEither}, {"Honorable", "Honourable", kEither}, {"Mayor", "Mayor", kEither},
    {"Governor", "Governor", kEither}, {"Senator", "Senator", kEither}, {"President", "President", kEither},
    {"St", "Saint", kEither, TitleRole::kSaint}, {"Saint", "Saint", kEither, TitleRole::kSaint},
    {"King", "King", kMan}, {"Queen", "Queen", kWoman}, {"Prince", "Prince", kMan},
    {"Princess", "Princess", kWoman}, {"Duchess", "Duchess", kWoman}, {"Count", "Count", kMan},
    {"Countess", "Countess", kWoman}, {"Baron", "Baron", kMan}, {"Baroness", "Baroness", kWoman},
    {"Marquis", "Marquis", kMan}, {"Marquess", "Marquess", kMan}, {"Viscount", "Viscount", kMan},
    {"Emperor", "Emperor", kMan}, {"Empress", "Empress", kWoman}, {"Tsar", "Tsar", kMan}, {"Czar", "Tsar", kMan},
    {"Sultan", "Sultan", kMan}, {"Pope", "Pope", kMan}, {"Cardinal", "Cardinal", kEither},
    {"Bishop", "Bishop", kEither}, {"Abbot", "Abbot", kMan}, {"Comrade", "Comrade", kEither},
    // courtesy titles English prose borrows
    {"M", "Mister", kMan}, {"Monsieur", "Mister", kMan}, {"Mme", "Missus", kWoman, TitleRole::kMarried},
    {"Madame", "Missus", kWoman, TitleRole::kMarried}, {"Mlle", "Miss", kWoman, TitleRole::kUnmarried}, {"Mademoiselle", "Miss", kWoman, TitleRole::kUnmarried},
    {"Signor", "Mister", kMan}, {"Signora", "Missus", kWoman, TitleRole::kMarried}, {"Signorina", "Miss", kWoman, TitleRole::kUnmarried},
    {"Herr", "Mister", kMan}, {"Frau", "Missus", kWoman, TitleRole::kMarried}, {"Fräulein", "Miss", kWoman, TitleRole::kUnmarried},
    {"Señor", "Mister", kMan}, {"Señora", "Missus", kWoman, TitleRole::kMarried}, {"Señorita", "Miss", kWoman, TitleRole::kUnmarried},
};

// Kin have the same row type as titles but fill a field of their own, kinship_words. Every row is
// kStanding, pet forms fold into the plain word ("Granny" and "Grandma" give "Grandmother"), and
// "Cousin" alone leaves the sex open.
constexpr TitleWord kKinshipWords[] = {
    {"Father", "Father", kMan, kStanding}, {"Mother", "Mother", kWoman, kStanding}, {"Brother", "Brother", kMan, kStanding},
    {"Sister", "Sister", kWoman, kStanding}, {"Uncle", "Uncle", kMan, kStanding}, {"Aunt", "Aunt", kWoman, kStanding}, {"Auntie", "Aunt", kWoman, kStanding},
    {"Grandfather", "Grandfather", kMan, kStanding}, {"Grandmother", "Grandmother", kWoman, kStanding}, {"Granny", "Grandmother", kWoman, kStanding},
    {"Grandpa", "Grandfather", kMan, kStanding}, {"Grandma", "Grandmother", kWoman, kStanding}, {"Cousin", "Cousin", kEither, kStanding},
};

// Capitalised as they stand at the head of a sentence, where they could be mistaken for the start
// of a name. No entry is shorter than three letters, so "He" or "In" is not found here. "Will" and
// "May" are absent although other modal verbs are listed; both are given names as well, so adding
// them would touch real names.
constexpr std::string_view kFunctionWords[] = {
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
    "Next", "Well", "Dear", "Poor", "Good", "Alas", "Hallo", "Hello", "Hullo", "Halloo", "Hurrah", "Hush", "Pray",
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

// Words refused as the name itself: count_line gives up on such a line before it looks for a verb.
// The place nouns here, save "Yard", are repeated in kPlaceNouns, but that table is wider: "Lane"
// and "Hill", which are surnames too, are in it and not here.
constexpr std::string_view kStopNames[] = {
    // compass words
    "North", "South", "East", "West", "Northern", "Southern", "Eastern", "Western", "Northeast",
    "Northwest", "Southeast", "Southwest",
    // heading words
    "Chapter", "Part", "Section", "Book", "Volume", "Prologue", "Epilogue", "Interlude",
    // interjections
    "Yes", "No", "Oh", "Ah", "Ha", "Ok", "Okay",
    // feasts, deities and the words of exclamations and forms of address
    "Christmas", "Easter", "Michaelmas", "God", "Heaven", "Heavens", "Goodness", "Providence", "Jove", "Satan",
    "Majesty", "Highness", "Excellency", "Lordship", "Ladyship",
    // the common nouns of place names
    "Street", "Square", "Avenue", "Road", "Terrace", "Crescent", "Gardens", "Bridge", "Station", "Cathedral",
    "Abbey", "Castle", "Hotel", "Yard", "Circus",
};

constexpr std::string_view kFormsOfAddress[] = {
    "Sahib", "Memsahib", "Sire", "Sirrah", "Squire", "Milord", "Milady", "Mylord",
};

// Full names only, without abbreviations. "April", "May", "June" and "August" also name people, so
// the words beside them matter: kDateWordsBefore and kDateWordsAfter list neighbours that mark a
// date, as in "last June" or "May morning".
constexpr std::string_view kCalendarNames[] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "January", "February",
    "March", "April", "May", "June", "July", "August", "September", "October", "November", "December",
};

// "The" is a function word as well, but count_line returns on after_article before it looks at
// after_function_word, so the article decides.
constexpr std::string_view kNameArticles[] = {"a", "an", "the"};

// begins_with_speech_verb looks up the whole run of letters after the name, so an entry has to be
// one word of letters alone; with a space or a hyphen in it, it could never match. Only past forms
// are listed, so "Anna says" is no attribution. "Anna nodded." is one, and adds a line of dialogue
// just as "Anna said." does.
constexpr std::string_view kSpeechVerbs[] = {
    "said", "asked", "replied", "whispered", "shouted", "cried", "answered", "muttered",
    "exclaimed", "called", "continued", "added", "snapped", "hissed", "murmured", "breathed",
    "sighed", "laughed", "smiled", "nodded",
};

constexpr std::string_view kDeterminers[] = {
    "the", "a", "an", "my", "your", "his", "our", "their", "its", "this", "these", "those", "every", "each",
};

constexpr std::string_view kPlacePrepositions[] = {
    "in", "at", "from", "into", "to", "near", "toward", "towards", "through", "across",
};

// Not a subset of kPlacePrepositions: "at", "from" and "to", which stand as readily before a
// person ("a letter from Anna"), are left out, and "within", "throughout", "along", "beyond" and
// "outside" are found only here. A preposition meant for both lists has to be entered twice.
constexpr std::string_view kStrongPlacePrepositions[] = {
    "in", "into", "within", "through", "throughout", "across", "along", "near", "towards", "toward", "beyond",
    "outside",
};

// Nouns that a link joins to a place's name, as in "the city of London". Each spelling is an entry
// of its own ("harbour", "harbor").
constexpr std::string_view kPlaceNounsBeforeALink[] = {
    "town", "city", "village", "hamlet", "harbour", "harbor", "port", "county", "parish", "kingdom", "province",
    "island", "isle", "streets", "suburbs", "outskirts", "capital",
};
constexpr std::string_view kPlaceLinks[] = {"of"};
constexpr std::string_view kNameLinks[] = {"of"};

// They end a place's name ("Hyde Park", "Field Lane", "Bethnal Green") or
// open it ("Mount Vernon").
constexpr std::string_view kPlaceNouns[] = {
    "Park", "Lane", "Green", "Street", "Square", "Road", "Hill", "Bridge", "Lodge", "Hall", "Abbey", "Court",
    "Place", "Row", "Gate", "Gardens", "Terrace", "Crescent", "Avenue", "Walk", "Common", "Heath", "Fields",
    "Wood", "Woods", "Church", "Chapel", "Cathedral", "Castle", "Manor", "Farm", "Inn", "Hotel", "Station",
    "Market", "Cross", "Circus", "Bay", "River", "Lake", "Island", "Islands", "Mountains", "Valley", "Forest",
    "Harbour", "Harbor", "Docks", "Wharf", "Quay", "Moor", "Downs", "Priory", "Grange", "Cottage", "Villa",
    "Palace", "Tower", "Mount", "Fort", "Port", "Cape",
};

// Adjectives and nouns alike ("English", "Bohemian", "Christian").
constexpr std::string_view kNationalities[] = {
    "English", "French", "German", "Italian", "Spanish", "Portuguese", "Russian", "Dutch", "Irish", "Scotch",
    "Scottish", "Welsh", "British", "American", "Canadian", "Australian", "Indian", "Chinese", "Japanese", "Greek",
    "Latin", "Roman", "Turkish", "Polish", "Swedish", "Danish", "Norwegian", "Swiss", "Austrian", "Hungarian",
    "Bohemian", "Prussian", "Bavarian", "Belgian", "Egyptian", "Arab", "Arabic", "Persian", "Hebrew", "Jewish",
    "Christian", "Catholic", "Protestant", "Anglican", "Methodist", "Puritan", "Quaker", "Hindu", "Muslim",
    "Moslem", "Mohammedan", "European", "African", "Asiatic", "Asian", "Oriental", "Parisian", "Londoner",
    "Yankee", "Spaniard", "Englishman", "Englishmen", "Frenchman", "Frenchmen", "Irishman", "Scotsman",
    "Scotchman", "Dutchman",
};

constexpr std::string_view kDateWordsBefore[] = {
    "on", "in", "last", "next", "every", "this", "until", "till", "following", "previous", "each",
};
constexpr std::string_view kDateWordsAfter[] = {
    "morning", "mornings", "afternoon", "afternoons", "evening", "evenings", "night", "nights", "week", "next",
    "last", "I", "we", "you", "he", "she", "it", "they",
};

// These carry no sex, unlike the capitalised rows of kKinshipWords: "Sister" there is female,
// "sister" here is only a string.
constexpr std::string_view kPersonNouns[] = {
    "brother", "sister", "father", "mother", "son", "daughter", "wife", "husband", "cousin", "uncle", "aunt",
    "niece", "nephew", "friend", "grandfather", "grandmother", "grandson", "granddaughter", "master", "mistress",
    "servant", "maid", "child", "boy", "girl", "darling", "dear",
};

constexpr std::string_view kYoungerWords[] = {"young"};

// No word is in both this list and the next, so a pronoun points to one sex only. "her" does the
// work that "him" and "his" share here.
constexpr std::string_view kMalePronouns[] = {"he", "him", "his", "himself"};
constexpr std::string_view kFemalePronouns[] = {"she", "her", "hers", "herself"};

// Every pattern begins with a space: "I" opening the text or a line is not
// counted.
constexpr std::string_view kFirstPersonSubject[] = {" i ", " i,", " i.", " i!", " i?", " i'", " i\n"};
constexpr PronounPatterns kFirstPerson[] = {{kFirstPersonSubject, 1}};

// Designated initialisers have to follow the order in which LanguageWordLists declares its
// members, so a new list goes in at its declared place. A table defined above but not named here
// reaches no caller.
constexpr LanguageWordLists kEnglish{
    .code = "en",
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
    .name_links = kNameLinks,
    .place_nouns = kPlaceNouns,
    .nationalities = kNationalities,
    .date_words_before = kDateWordsBefore,
    .date_words_after = kDateWordsAfter,
    .person_nouns = kPersonNouns,
    .younger_words = kYoungerWords,
    .male_pronouns = kMalePronouns,
    .female_pronouns = kFemalePronouns,
    .particles_used_as_words = {},
    .first_person = kFirstPerson,
};

}  // namespace

// The record is a constant built at compile time, so the reference stays valid for the whole run
// and can be used even while other static objects are being initialised.
const LanguageWordLists& english_words() { return kEnglish; }

}  // namespace pelmora::extractor
