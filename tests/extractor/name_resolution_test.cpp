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

// The entry with most mentions among those `qualifies` accepts, the first
// among equals; for a bare word, a married woman only when no one else; never
// a saint.
template <typename Qualifies>
ResolvedName* pick(std::vector<ResolvedName>& entries, bool bare_word, Qualifies qualifies) {
    for (int pass = bare_word ? 0 : 1; pass < 2; ++pass) {
        ResolvedName* best = nullptr;
        for (ResolvedName& entry : entries) {
            const Shape entry_shape = shape(entry.canonical);
            if (entry_shape.title == "Saint" || !qualifies(entry) || (pass == 0 && married(entry_shape))) continue;
            if (!best || entry.counts.mentions > best->counts.mentions) best = &entry;
        }
        if (best) return best;
    }
    return nullptr;
}

ResolvedName* unique_full_name(std::vector<ResolvedName>& entries, const Shape& candidate, bool by_surname) {
    std::vector<ResolvedName*> same_title;
    std::vector<ResolvedName*> untitled;
    for (ResolvedName& entry : entries) {
        const Shape entry_shape = shape(entry.canonical);
        if (entry_shape.name_words() < 2 || entry_shape.title == "Saint") continue;
        const std::string_view word = by_surname ? entry_shape.words.back()
                                                 : entry_shape.words[entry_shape.words.size() - entry_shape.name_words()];
        if (word != candidate.words.back()) continue;
        if (entry_shape.title == candidate.title) same_title.push_back(&entry);
        if (entry_shape.title.empty()) untitled.push_back(&entry);
    }
    std::sort(same_title.begin(), same_title.end(), [](const ResolvedName* left, const ResolvedName* right) {
        return left->counts.mentions > right->counts.mentions;
    });
    if (same_title.size() == 1 ||
        (same_title.size() > 1 && same_title[0]->counts.mentions >= 4 * same_title[1]->counts.mentions)) {
        return same_title.front();
    }
    if (same_title.empty() && untitled.size() == 1) return untitled.front();
    return nullptr;
}

// Every candidate compared with every entry, in creation order.
std::vector<ResolvedName> resolve_by_scanning(std::vector<Candidate> candidates) {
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

    std::vector<ResolvedName> entries;
    for (ResolvedName& candidate : folded) {
        const Shape candidate_shape = shape(candidate.canonical);
        const bool bare_word = candidate_shape.words.size() == 1;
        ResolvedName* target = nullptr;
        if (bare_word && candidate.counts.dialogue > 0) {
            target = pick(entries, true, [&](const ResolvedName& entry) {
                return joins_speaking(candidate.canonical, shape(entry.canonical));
            });
        } else if (!candidate_shape.title.empty() && candidate_shape.name_words() == 1 && !married(candidate_shape)) {
            target = unique_full_name(entries, candidate_shape, true);
            if (!target) target = unique_full_name(entries, candidate_shape, false);
        }
        if (!target) {
            target = pick(entries, bare_word, [&](const ResolvedName& entry) {
                return joins_contained(candidate_shape, shape(entry.canonical));
            });
        }
        if (!target) {
            std::sort(candidate.scenes.begin(), candidate.scenes.end());
            entries.push_back(candidate);
            continue;
        }
        target->counts.add(candidate.counts);
        std::set<std::size_t> scenes(target->scenes.begin(), target->scenes.end());
        scenes.insert(candidate.scenes.begin(), candidate.scenes.end());
        target->scenes.assign(scenes.begin(), scenes.end());
        target->aliases.push_back(candidate.canonical);
        target->aliases.insert(target->aliases.end(), candidate.aliases.begin(), candidate.aliases.end());
    }
    return entries;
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
        counts.mentions = 2 + static_cast<uint32_t>(random() % 5) * (random() % 4 ? 1 : 9);
        counts.dialogue = static_cast<uint32_t>(random() % 2);
        candidates.push_back({name, counts, scenes});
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
