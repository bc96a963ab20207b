// Resolution through word, prefix and full-name indexes must pick exactly the
// entry that a plain scan over all earlier entries picks. Random candidate
// sets drawn from a small vocabulary (so that names share words, prefixes
// and titles) are resolved both ways.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "common/unicode_text.hpp"
#include "common/words.hpp"
#include "extractor/name_titles.hpp"

namespace pelmora::extractor {
namespace {

const LanguageTables& english() { return language_tables("en"); }

struct Shape {
    std::vector<std::string_view> words;
    std::string title;  // the compared form; empty without one
    std::size_t name_words() const { return words.size() - (title.empty() ? 0 : 1); }
};

Shape shape(std::string_view name) {
    Shape result{split_words(name), {}};
    if (result.words.size() >= 2 && is_name_title(result.words.front(), english())) {
        std::string_view title = result.words.front();
        if (title.ends_with('.')) title.remove_suffix(1);
        result.title = title_key(title);
    }
    return result;
}

bool married(const Shape& entry) { return !entry.title.empty() && is_married_title(entry.title); }

constexpr unsigned kMale = 1;
constexpr unsigned kFemale = 2;

unsigned title_sex_bit(const std::string& title) {
    if (title.empty()) return 0;
    const PersonSex sex = title_sex(title);
    return sex == PersonSex::kMale ? kMale : sex == PersonSex::kFemale ? kFemale : 0;
}

bool joins_speaking(const std::string& candidate, const Shape& entry) {
    const std::string lowered = to_lower_unicode(candidate);
    for (std::string_view word : entry.words) {
        if (entry.words.size() >= 2 && word == candidate) return true;
        const std::string lowered_word = to_lower_unicode(word);
        if (lowered_word.size() > lowered.size() && lowered_word.starts_with(lowered)) return true;
    }
    return false;
}

bool joins_contained(const Shape& candidate, const Shape& entry) {
    if (entry.words.size() <= candidate.words.size()) return false;
    if (std::search(entry.words.begin(), entry.words.end(), candidate.words.begin(), candidate.words.end()) ==
        entry.words.end()) {
        return false;
    }
    return !(candidate.words.size() >= 2 && candidate.title.empty() && married(entry) &&
             entry.name_words() == candidate.words.size());
}

// An entry as the scan keeps it: the resolved name, the mentions of its own
// names of two words or more, and, once every name has its entry, its sex.
struct Entry {
    ResolvedName name;
    uint32_t own = 0;
    unsigned sex = 0;
};

// Where each one-word candidate is counted: scene -> mentions.
using BareScenes = std::map<std::string, std::map<std::size_t, uint32_t>>;

uint32_t total(const std::map<std::size_t, uint32_t>& scenes) {
    uint32_t sum = 0;
    for (const auto& [scene, mentions] : scenes) sum += mentions;
    return sum;
}

// A bare word and a rare full name that links it with a word used far more
// often apart: a tenth of the bare word's mentions in the entry's scenes.
bool used_where_named(const Entry& entry, const std::string& bare, const BareScenes& bare_scenes) {
    const auto uses = bare_scenes.find(bare);
    if (uses == bare_scenes.end()) return true;
    const uint32_t mentions = total(uses->second);
    if (4 * entry.own >= mentions) return true;
    const Shape entry_shape = shape(entry.name.canonical);
    bool linked = false;
    for (std::size_t index = entry_shape.words.size() - entry_shape.name_words(); index < entry_shape.words.size();
         ++index) {
        const std::string word(entry_shape.words[index]);
        const auto other = bare_scenes.find(word);
        if (word != bare && other != bare_scenes.end() && total(other->second) > 4 * entry.own) linked = true;
    }
    if (!linked) return true;
    uint32_t shared = 0;
    for (const auto& [scene, count] : uses->second) {
        if (std::find(entry.name.scenes.begin(), entry.name.scenes.end(), scene) != entry.name.scenes.end()) {
            shared += count;
        }
    }
    return 10 * shared >= mentions;
}

// The entry with most own mentions among those `qualifies` accepts, the
// first among equals; for a bare word, a married woman only when no one
// else; never a saint.
template <typename Qualifies>
Entry* pick(std::vector<Entry>& entries, bool bare_word, Qualifies qualifies) {
    for (int pass = bare_word ? 0 : 1; pass < 2; ++pass) {
        Entry* best = nullptr;
        for (Entry& entry : entries) {
            const Shape entry_shape = shape(entry.name.canonical);
            if (entry_shape.title == "Saint" || !qualifies(entry) || (pass == 0 && married(entry_shape))) continue;
            if (!best || entry.own > best->own) best = &entry;
        }
        if (best) return best;
    }
    return nullptr;
}

// Sexes from titles, or else from pronouns (three at least, three fifths
// one way).
unsigned sex_of(const ResolvedName& name) {
    unsigned sex = title_sex_bit(shape(name.canonical).title);
    for (const std::string& alias : name.aliases) sex |= title_sex_bit(shape(alias).title);
    if (sex != 0) return sex;
    const uint32_t male = name.counts.male_pronouns;
    const uint32_t female = name.counts.female_pronouns;
    if (male + female < 3) return 0;
    if (5 * male >= 3 * (male + female)) return kMale;
    if (5 * female >= 3 * (male + female)) return kFemale;
    return 0;
}

// The full name a titled name shortens, by surname or else by given name:
// untitled (unless the title is a married woman's) or under the same title
// (and then not named three times less often than the titled name), of the same sex, or of none where the word
// takes titles of that sex alone (married ones aside); named four times as
// often as any other such, and, without a sex, as any other untitled name of
// the word.
std::optional<std::size_t> full_name(const std::vector<Entry>& entries, std::size_t titled_number,
                                     bool by_surname, const std::map<std::string, unsigned>& word_sexes) {
    const Entry& titled_entry = entries[titled_number];
    const Shape titled = shape(titled_entry.name.canonical);
    const std::string word(titled.words.back());
    std::vector<std::size_t> with_word;
    std::vector<std::size_t> compatible;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        const Shape entry_shape = shape(entries[number].name.canonical);
        if (entry_shape.name_words() < 2 || entry_shape.title == "Saint") continue;
        const std::string_view entry_word =
            by_surname ? entry_shape.words.back() : entry_shape.words[entry_shape.words.size() - entry_shape.name_words()];
        if (entry_word != word) continue;
        with_word.push_back(number);
        if (entry_shape.title.empty() && married(titled)) continue;
        if (!entry_shape.title.empty()) {
            if (entry_shape.title != titled.title || titled_entry.own > 3 * entries[number].own) continue;
        }
        if (titled_entry.sex != 0) {
            if (entries[number].sex != 0) {
                if (entries[number].sex != titled_entry.sex) continue;
            } else {
                const auto found = word_sexes.find(word);
                if (found != word_sexes.end() && (found->second & ~titled_entry.sex & 3u) != 0) continue;
            }
        }
        compatible.push_back(number);
    }
    if (compatible.empty()) return std::nullopt;
    std::stable_sort(compatible.begin(), compatible.end(),
                     [&](std::size_t left, std::size_t right) { return entries[left].own > entries[right].own; });
    const std::size_t best = compatible.front();
    if (compatible.size() > 1 && entries[best].own < 4 * entries[compatible[1]].own) return std::nullopt;
    const bool rival_under_same_title = std::any_of(with_word.begin(), with_word.end(), [&](std::size_t number) {
        return shape(entries[number].name.canonical).title == titled.title &&
               titled_entry.own > 3 * entries[number].own && 10 * entries[number].own >= titled_entry.own &&
               2 * entries[number].own >= entries[best].own;
    });
    if (rival_under_same_title && shape(entries[best].name.canonical).title.empty()) return std::nullopt;
    if (entries[best].sex == 0 && titled_entry.sex != 0) {
        for (std::size_t number : with_word) {
            if (number != best && shape(entries[number].name.canonical).title.empty() &&
                entries[best].own < 4 * entries[number].own) {
                return std::nullopt;
            }
        }
    }
    return best;
}

void join(ResolvedName& target, const ResolvedName& name) {
    target.counts.add(name.counts);
    std::set<std::size_t> scenes(target.scenes.begin(), target.scenes.end());
    scenes.insert(name.scenes.begin(), name.scenes.end());
    target.scenes.assign(scenes.begin(), scenes.end());
    target.aliases.push_back(name.canonical);
    target.aliases.insert(target.aliases.end(), name.aliases.begin(), name.aliases.end());
}

// Every candidate compared with every entry, in creation order.
std::vector<ResolvedName> resolve_by_scanning(std::vector<Candidate> candidates) {
    BareScenes bare_scenes;
    for (const Candidate& candidate : candidates) {
        if (candidate.name.find_first_of(" \t") != std::string::npos) continue;
        for (std::size_t index = 0; index < candidate.scenes.size(); ++index) {
            bare_scenes[candidate.name][candidate.scenes[index]] += candidate.scene_mentions[index];
        }
    }
    std::map<std::string, std::vector<Candidate>> variants;
    for (Candidate& candidate : candidates) {
        const Shape candidate_shape = shape(candidate.name);
        std::string key = candidate.name;
        if (!candidate_shape.title.empty()) key = candidate_shape.title + key.substr(candidate_shape.words[0].size());
        variants[key].push_back(candidate);
    }
    std::vector<ResolvedName> folded;
    for (auto& [key, group] : variants) {
        std::sort(group.begin(), group.end(), [](const Candidate& left, const Candidate& right) {
            if (left.counts.mentions != right.counts.mentions) return left.counts.mentions > right.counts.mentions;
            return left.name < right.name;
        });
        ResolvedName name{group[0].name, {}, group[0].scenes, group[0].counts};
        std::set<std::size_t> scenes(name.scenes.begin(), name.scenes.end());
        for (std::size_t index = 1; index < group.size(); ++index) {
            name.counts.add(group[index].counts);
            scenes.insert(group[index].scenes.begin(), group[index].scenes.end());
            name.aliases.push_back(group[index].name);
        }
        name.scenes.assign(scenes.begin(), scenes.end());
        folded.push_back(name);
    }
    std::stable_sort(folded.begin(), folded.end(), [](const ResolvedName& left, const ResolvedName& right) {
        const Shape a = shape(left.canonical);
        const Shape b = shape(right.canonical);
        if (a.name_words() != b.name_words()) return a.name_words() > b.name_words();
        if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
        return left.canonical < right.canonical;
    });

    std::vector<Entry> entries;
    for (ResolvedName& candidate : folded) {
        const Shape candidate_shape = shape(candidate.canonical);
        const bool bare_word = candidate_shape.words.size() == 1;
        Entry* target = nullptr;
        if (bare_word && candidate.counts.dialogue > 0) {
            target = pick(entries, true, [&](const Entry& entry) {
                return joins_speaking(candidate.canonical, shape(entry.name.canonical)) &&
                       used_where_named(entry, candidate.canonical, bare_scenes);
            });
        } else {
            target = pick(entries, bare_word, [&](const Entry& entry) {
                return joins_contained(candidate_shape, shape(entry.name.canonical)) &&
                       (!bare_word || used_where_named(entry, candidate.canonical, bare_scenes));
            });
        }
        if (target) {
            if (!bare_word) target->own += candidate.counts.mentions;
            join(target->name, candidate);
            continue;
        }
        std::sort(candidate.scenes.begin(), candidate.scenes.end());
        entries.push_back({candidate, candidate.counts.mentions, 0});
    }

    // Titled names into the full names they shorten, until none is left.
    std::map<std::string, unsigned> word_sexes;
    for (Entry& entry : entries) {
        entry.sex = sex_of(entry.name);
        std::vector<std::string> names = {entry.name.canonical};
        names.insert(names.end(), entry.name.aliases.begin(), entry.name.aliases.end());
        for (const std::string& name : names) {
            const Shape name_shape = shape(name);
            const unsigned sex = title_sex_bit(name_shape.title);
            if (sex == 0 || married(name_shape)) continue;
            for (std::size_t word = 1; word < name_shape.words.size(); ++word) {
                word_sexes[std::string(name_shape.words[word])] |= sex;
            }
        }
    }
    std::vector<bool> folded_away(entries.size(), false);
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t number = 0; number < entries.size(); ++number) {
            const Shape titled = shape(entries[number].name.canonical);
            if (folded_away[number] || titled.title.empty() || titled.name_words() != 1 || titled.title == "Saint") {
                continue;
            }
            auto target = full_name(entries, number, true, word_sexes);
            if (!target) target = full_name(entries, number, false, word_sexes);
            if (!target) continue;
            entries[*target].own += entries[number].own;
            entries[*target].sex |= entries[number].sex;
            join(entries[*target].name, entries[number].name);
            folded_away[number] = true;
            joined = true;
        }
    }
    std::vector<ResolvedName> left;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        if (!folded_away[number]) left.push_back(entries[number].name);
    }
    return left;
}

std::vector<Candidate> random_candidates(std::mt19937& random) {
    const char* words[] = {"Rob", "Robert", "Roberta", "Ann", "Anna", "Annabel", "Smith", "Smithers", "Lee",
                           "Émile", "Émilie", "Zola", "Jane", "Mary", "Watson", "Iva", "Ivan"};
    const char* titles[] = {"Mr.", "Mr", "Mister", "Mrs.", "Miss", "Dr.", "Doctor", "St."};
    std::set<std::string> names;
    const std::size_t count = 1 + random() % 25;
    while (names.size() < count) {
        std::string name = random() % 3 ? "" : std::string(titles[random() % std::size(titles)]) + " ";
        name += words[random() % std::size(words)];
        const std::size_t extra_words = random() % 3;
        for (std::size_t word = 0; word < extra_words; ++word) {
            name += random() % 4 ? " " : "\t";
            name += words[random() % std::size(words)];
        }
        names.insert(name);
    }
    std::vector<Candidate> candidates;
    for (const std::string& name : names) {
        std::vector<std::size_t> scenes;
        for (std::size_t scene = 0; scene < 6; ++scene) {
            if (random() % 2) scenes.push_back(scene);
        }
        if (scenes.empty()) scenes.push_back(random() % 6);
        std::shuffle(scenes.begin(), scenes.end(), random);
        NameCounts counts;
        std::vector<uint32_t> scene_mentions;
        for (std::size_t index = 0; index < scenes.size(); ++index) {
            scene_mentions.push_back(1 + static_cast<uint32_t>(random() % 3) * (random() % 4 ? 1 : 9));
            counts.mentions += scene_mentions.back();
        }
        counts.dialogue = static_cast<uint32_t>(random() % 2);
        counts.male_pronouns = static_cast<uint32_t>(random() % 4);
        counts.female_pronouns = static_cast<uint32_t>(random() % 4);
        candidates.push_back({name, counts, scenes, scene_mentions});
    }
    std::shuffle(candidates.begin(), candidates.end(), random);
    return candidates;
}

bool same(const std::vector<ResolvedName>& left, const std::vector<ResolvedName>& right) {
    if (left.size() != right.size()) return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        const auto& a = left[index];
        const auto& b = right[index];
        if (a.canonical != b.canonical || a.aliases != b.aliases || a.scenes != b.scenes ||
            a.counts.mentions != b.counts.mentions || a.counts.dialogue != b.counts.dialogue) {
            return false;
        }
    }
    return true;
}

TEST(ResolveNames, AgreesWithAScanOverAllEntries) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const auto candidates = random_candidates(random);
        ASSERT_TRUE(same(resolve_names(candidates, english()), resolve_by_scanning(candidates))) << "round " << round;
    }
}

}  // namespace
}  // namespace pelmora::extractor
