// Titles decide where there are any; pronouns only for names without one.
#include "extractor/name_sexes.hpp"

#include "extractor/evidence_thresholds.hpp"
#include "extractor/name_shape.hpp"

namespace pelmora::extractor {
namespace {

// A title either sex may hold gives 0, so or-ing it into an entry's set adds nothing.
unsigned sex_of_title(const TitleWord& title) {
    switch (title.sex) {
        case PersonSex::kMale: return kMaleSex;
        case PersonSex::kFemale: return kFemaleSex;
        case PersonSex::kNone: return 0;
    }
    return 0;
}

}  // namespace

unsigned sex_of_pronouns(const NameCounts& counts) {
    const uint64_t male = counts.male_pronouns;
    const uint64_t female = counts.female_pronouns;
    if (male + female < kLeastPronounsForASex) return 0;
    if (kPronounShareForASex.reached_by(male, male + female)) return kMaleSex;
    if (kPronounShareForASex.reached_by(female, male + female)) return kFemaleSex;
    return 0;
}

// Entry and counts are matched by position, so `counts` must be at least as long as `entries`.
// `of_words` is shared by the whole run: "Mr. Welland" in one entry and "Miss Welland" in another
// leave "Welland" with both bits, 1 | 2 = 3.
NameSexes name_sexes(const std::vector<ResolvedName>& entries, const std::vector<NameCounts>& counts,
                     const LanguageTables& tables) {
    NameSexes sexes;
    sexes.of_entries.assign(entries.size(), 0);
    for (std::size_t number = 0; number < entries.size(); ++number) {
        auto note = [&](std::string_view name) {
            const NameShape shape = shape_of(name, tables);
            if (!shape.titled()) return;
            const unsigned sex = sex_of_title(*shape.title_word);
            sexes.of_entries[number] |= sex;
            // The entry has its bit by now; a married title only keeps its sex from the words
            // after it.
            if (sex == 0 || shape.title_word->role == TitleRole::kMarried) return;
            for (std::size_t word = 1; word < shape.words.size(); ++word) {
                sexes.of_words[std::string(shape.words[word])] |= sex;
            }
        };
        note(entries[number].canonical);
        for (const std::string& alias : entries[number].aliases) note(alias);
        // Must follow the canonical name and every alias, since a title on any of them outranks
        // pronouns.
        if (sexes.of_entries[number] == 0) sexes.of_entries[number] = sex_of_pronouns(counts[number]);
    }
    return sexes;
}

bool may_be_of_sex(unsigned titled_sex, unsigned full_name_sex, unsigned word_sexes) {
    if (titled_sex == 0) return true;  // "Doctor", "Comrade": either
    // Equality, not overlap: an entry that already shows both sexes (3) refuses a man's title (1)
    // and a woman's (2).
    if (full_name_sex != 0) return full_name_sex == titled_sex;
    // The exclusive or leaves the opposite sex: for a man's title 1 ^ 3 = 2. A word seen with both
    // (3) is refused as 3 & 2 = 2, while one seen with men's titles (1) or with none (0) passes.
    return (word_sexes & (titled_sex ^ kBothSexes)) == 0;
}

}  // namespace pelmora::extractor
