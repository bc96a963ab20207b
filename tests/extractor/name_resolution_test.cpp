// Resolution through word and prefix indexes must pick exactly the entry that
// a plain scan over all earlier entries picks. Random candidate sets drawn
// from a small vocabulary (so that names share words and prefixes) are
// resolved both ways.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "common/unicode_text.hpp"
#include "common/words.hpp"

namespace pelmora::extractor {
namespace {

bool joins_speaking(const std::string& candidate, const std::vector<std::string_view>& entry_words) {
    const std::string lowered = to_lower_unicode(candidate);
    for (std::string_view word : entry_words) {
        if (entry_words.size() >= 2 && word == candidate) return true;
        const std::string lowered_word = to_lower_unicode(word);
        if (lowered_word.size() > lowered.size() && lowered_word.starts_with(lowered)) return true;
    }
    return false;
}

bool joins_contained(const std::vector<std::string_view>& words, const std::vector<std::string_view>& entry_words) {
    return entry_words.size() > words.size() &&
           std::search(entry_words.begin(), entry_words.end(), words.begin(), words.end()) != entry_words.end();
}

// Every candidate compared with every entry, in creation order.
std::vector<ResolvedName> resolve_by_scanning(std::vector<Candidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
        const auto left_words = split_words(left.name).size();
        const auto right_words = split_words(right.name).size();
        return left_words != right_words ? left_words > right_words : left.name < right.name;
    });
    std::vector<ResolvedName> entries;
    for (Candidate& candidate : candidates) {
        const auto words = split_words(candidate.name);
        ResolvedName* target = nullptr;
        for (ResolvedName& entry : entries) {
            const auto entry_words = split_words(entry.canonical);
            const bool joins = words.size() == 1 && candidate.dialogue > 0 ? joins_speaking(candidate.name, entry_words)
                                                                           : joins_contained(words, entry_words);
            if (joins) {
                target = &entry;
                break;
            }
        }
        if (!target) {
            entries.push_back({candidate.name, {}, candidate.scenes, candidate.mentions, candidate.dialogue});
            continue;
        }
        target->mentions += candidate.mentions;
        target->dialogue += candidate.dialogue;
        std::set<std::size_t> scenes(target->scenes.begin(), target->scenes.end());
        scenes.insert(candidate.scenes.begin(), candidate.scenes.end());
        target->scenes.assign(scenes.begin(), scenes.end());
        target->aliases.push_back(candidate.name);
    }
    return entries;
}

std::vector<Candidate> random_candidates(std::mt19937& random) {
    const char* words[] = {"Rob", "Robert", "Roberta", "Ann", "Anna", "Annabel", "Smith", "Smithers", "Lee",
                           "Émile", "Émilie", "Zola", "Jane", "Mary", "Watson", "Iva", "Ivan"};
    std::set<std::string> names;
    const std::size_t count = 1 + random() % 25;
    while (names.size() < count) {
        std::string name = words[random() % std::size(words)];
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
        candidates.push_back({name, 2 + static_cast<uint32_t>(random() % 5), static_cast<uint32_t>(random() % 2),
                              scenes});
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
            a.mentions != b.mentions || a.dialogue != b.dialogue) {
            return false;
        }
    }
    return true;
}

TEST(ResolveNames, AgreesWithAScanOverAllEntries) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const auto candidates = random_candidates(random);
        ASSERT_TRUE(same(resolve_names(candidates), resolve_by_scanning(candidates))) << "round " << round;
    }
}

}  // namespace
}  // namespace pelmora::extractor
