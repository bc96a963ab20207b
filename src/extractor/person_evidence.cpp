// The rules, each a share of where a name stands (evidence_thresholds.hpp):
// an entry's counts add up those of all its names.
#include "extractor/person_evidence.hpp"

#include <string>
#include <unordered_set>

#include "common/words.hpp"
#include "extractor/evidence_thresholds.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/lower_case_uses.hpp"
#include "extractor/stop_names.hpp"

namespace pelmora::extractor {
namespace {

// The title that opens `name`; none when none does.
const TitleWord* title_of(std::string_view name, const LanguageTables& tables) {
    const std::size_t first_word_end = name.find_first_of(" \t");
    if (first_word_end == std::string_view::npos) return nullptr;
    return find_title(name.substr(0, first_word_end), tables);
}

bool opens_with_person_title(std::string_view name, const LanguageTables& tables) {
    const TitleWord* title = title_of(name, tables);
    return title && title->role != TitleRole::kSaint;
}

// A title shows a person whatever else the text shows.
bool titled(const ResolvedName& entry, const LanguageTables& tables) {
    if (opens_with_person_title(entry.canonical, tables)) return true;
    for (const std::string& alias : entry.aliases) {
        if (opens_with_person_title(alias, tables)) return true;
    }
    return false;
}

// Few of the mentions say anything: the rest open a sentence or a quotation
// ("Stop!", "Nonsense").
bool only_opens_sentences(const NameCounts& counts) {
    return !kInformativeShare.reached_by(counts.informative, counts.mentions);
}

// Many occurrences follow an article or another determiner.
bool takes_determiners(const NameCounts& counts) {
    return counts.after_determiner >= kLeastDeterminerUses &&
           kDeterminerShare.reached_by(counts.after_determiner, counts.occurrences);
}

// Many follow a preposition of place or a determiner ("in Geneva", "at
// Vevey", "to Rome", "the Coketown of those days").
bool stands_where_things_stand(const NameCounts& counts) {
    const uint32_t either = counts.after_place_preposition + counts.after_determiner;
    return either >= 2 && kPlaceOrDeterminerShare.reached_by(either, counts.occurrences);
}

// Many follow a preposition that seldom takes a person ("into Smithfield",
// "in England").
bool stands_inside(const NameCounts& counts) {
    return counts.after_strong_place_preposition >= 1 &&
           kStrongPlaceShare.reached_by(counts.after_strong_place_preposition, counts.occurrences);
}

// What shows a person around a name: speech ("…," said Sunday), a noun for
// a person before it ("his wife May") and a call ("Listen, Jake,").
uint32_t person_signs(const NameCounts& counts) {
    return counts.dialogue + counts.beside_speech_verb + counts.after_person_noun + counts.vocative;
}

// The signs of a person are many enough beside `uses` of a name where
// places and things stand: one sign does not make a town a person.
bool signs_outweigh(uint32_t signs, uint32_t uses) {
    return signs >= kLeastSignsOfAPerson && static_cast<uint64_t>(signs) * kThingUsesPerPersonSign >= uses;
}

// A weekday or a month names a person when the text shows one more often
// than it shows a date ("on Sunday").
bool shows_a_person_more_than_dates(const NameCounts& counts) {
    const uint32_t signs = person_signs(counts);
    return signs >= kLeastSignsOfAPerson && signs > counts.date_signs;
}

// Where every noun has a capital, the pronouns after a name ("Gregor … er")
// show a person when they follow many of its mentions and it seldom takes a
// determiner.
bool followed_by_pronouns(const NameCounts& counts) {
    const uint32_t pronouns = counts.male_pronouns + counts.female_pronouns;
    if (pronouns < kLeastPronounsForAPerson || !kPronounShareForAPerson.reached_by(pronouns, counts.mentions)) {
        return false;
    }
    return counts.after_determiner < kLeastDeterminerUses ||
           !kNounDeterminerShare.reached_by(counts.after_determiner, counts.occurrences);
}

bool is_one_word(const ResolvedName& entry) {
    return entry.aliases.empty() && split_words(entry.canonical).size() == 1;
}

// "Hyde Park", "Field Lane", "Mount Vernon", "Rue Royale": a name of several
// words, without a title, that a place noun ends or opens. A last word that
// the text also puts after a person's title is a surname ("Mr. Hill" beside
// "Walter Hill").
bool is_place_shaped(std::string_view name, const std::unordered_set<std::string_view>& titled_surnames,
                     const LanguageTables& tables) {
    const std::vector<std::string_view> words = split_words(name);
    if (words.size() < 2 || title_of(name, tables)) return false;
    if (titled_surnames.contains(words.back())) return false;
    return tables.place_nouns.contains(words.back()) || tables.place_nouns.contains(words.front());
}

// The last words of the names that open with a person's title.
std::unordered_set<std::string_view> titled_surnames(const std::vector<ResolvedName>& entries,
                                                     const LanguageTables& tables) {
    std::unordered_set<std::string_view> surnames;
    auto add = [&](std::string_view name) {
        if (!opens_with_person_title(name, tables)) return;
        surnames.insert(split_words(name).back());
    };
    for (const ResolvedName& entry : entries) {
        add(entry.canonical);
        for (const std::string& alias : entry.aliases) add(alias);
    }
    return surnames;
}

enum class Verdict { kPerson, kNoPerson, kUndecided };

// What the entry's names and the places they stand in show, before the
// lower-case uses of the text are looked up.
Verdict judge(const ResolvedName& entry, const std::unordered_set<std::string_view>& surnames,
              const LanguageTables& tables) {
    if (titled(entry, tables)) return Verdict::kPerson;
    const NameCounts& counts = entry.counts;
    if (check_stop_name(entry.canonical, tables).holds_calendar_word) {
        return shows_a_person_more_than_dates(counts) ? Verdict::kPerson : Verdict::kNoPerson;
    }
    // "the French called it", "an English gentleman".
    if (counts.dialogue == 0 && is_one_word(entry) && tables.nationalities.contains(entry.canonical)) {
        return Verdict::kNoPerson;
    }
    // Places and things: the share of such uses is weighed against the signs
    // of a person.
    const uint32_t signs = person_signs(counts);
    if (stands_where_things_stand(counts) &&
        !signs_outweigh(signs, counts.after_place_preposition + counts.after_determiner)) {
        return Verdict::kNoPerson;
    }
    if (takes_determiners(counts) && !signs_outweigh(signs, counts.after_determiner)) return Verdict::kNoPerson;
    if (is_one_word(entry) && stands_inside(counts) && !signs_outweigh(signs, counts.after_strong_place_preposition)) {
        return Verdict::kNoPerson;
    }
    if (counts.dialogue > 0) return Verdict::kPerson;
    // One who speaks or is someone's brother is no place, though maybe a word
    // ("Father nodded").
    if (signs > counts.vocative) return Verdict::kUndecided;
    // A saint's name with no one speaking is a church or a town ("St. Paul's").
    const TitleWord* title = title_of(entry.canonical, tables);
    if (title && title->role == TitleRole::kSaint) return Verdict::kNoPerson;
    // A call does not outweigh these: an address is listed between commas
    // ("No. 3, Pinchin Lane, Lambeth"), and an exclamation follows one ("Oh,
    // Lor!").
    if (is_place_shaped(entry.canonical, surnames, tables)) return Verdict::kNoPerson;
    if (only_opens_sentences(counts)) return Verdict::kNoPerson;
    // "zu Hause", "vor Angst", "sieben Uhr": where every noun has a capital,
    // only a person's evidence shows a name.
    if (tables.capitalises_nouns && counts.vocative == 0 && !followed_by_pronouns(counts)) return Verdict::kNoPerson;
    return Verdict::kUndecided;
}

}  // namespace

std::vector<bool> entries_of_no_person(const std::vector<ResolvedName>& entries,
                                       const std::vector<SceneInput>& scenes, const LanguageTables& tables) {
    std::vector<bool> no_person(entries.size(), false);
    std::vector<Verdict> verdicts(entries.size(), Verdict::kUndecided);
    std::unordered_set<std::string_view> rejected_words;
    const std::unordered_set<std::string_view> surnames = titled_surnames(entries, tables);
    for (std::size_t number = 0; number < entries.size(); ++number) {
        const ResolvedName& entry = entries[number];
        verdicts[number] = judge(entry, surnames, tables);
        no_person[number] = verdicts[number] == Verdict::kNoPerson;
        if (no_person[number] && is_one_word(entry)) rejected_words.insert(entry.canonical);
    }

    // "Americans" after "American"; the one-word names left are looked up in
    // lower case.
    std::vector<std::size_t> asked;
    std::vector<std::string> lowered;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        if (verdicts[number] != Verdict::kUndecided || !is_one_word(entries[number])) continue;
        const std::string_view name = entries[number].canonical;
        if (name.ends_with('s') && rejected_words.contains(name.substr(0, name.size() - 1))) {
            no_person[number] = true;
            continue;
        }
        asked.push_back(number);
        lowered.push_back(lower_case(name));
    }
    const std::vector<uint32_t> uses = count_lower_case_uses(scenes, lowered);
    for (std::size_t index = 0; index < asked.size(); ++index) {
        const NameCounts& counts = entries[asked[index]].counts;
        if (uses[index] >= kLeastLowerCaseUses && uses[index] > counts.informative) no_person[asked[index]] = true;
    }
    return no_person;
}

}  // namespace pelmora::extractor
