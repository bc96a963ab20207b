// A pair is kept under one key whatever the order of its names; a line feed,
// which no name holds, separates them.
#include "extractor/name_pairs.hpp"

#include <algorithm>

#include "extractor/evidence_thresholds.hpp"

namespace pelmora::extractor {

std::string NamePairs::key(std::string_view first, std::string_view second) {
    if (second < first) std::swap(first, second);
    std::string joined;
    joined.reserve(first.size() + second.size() + 1);
    joined.append(first).push_back('\n');
    joined.append(second);
    return joined;
}

void NamePairs::add(const ScenePairs& pairs) {
    for (const auto& [first, second] : pairs) ++sentences_[key(first, second)];
}

uint32_t NamePairs::sentences(std::string_view first, std::string_view second) const {
    if (sentences_.empty() || first == second) return 0;
    const auto found = sentences_.find(key(first, second));
    return found == sentences_.end() ? 0 : found->second;
}

bool NamePairs::show_two_people(std::span<const std::string_view> first, uint32_t first_mentions,
                                std::span<const std::string_view> second, uint32_t second_mentions) const {
    if (sentences_.empty()) return false;
    // The most sentences any two of their names share: one sentence may hold
    // several names of each.
    uint32_t together = 0;
    for (std::string_view one : first) {
        for (std::string_view other : second) together = std::max(together, sentences(one, other));
    }
    return together >= kLeastSentencesOfTwoPeople &&
           kTwoPeopleShare.reached_by(together, std::min(first_mentions, second_mentions));
}

}  // namespace pelmora::extractor
