// Pairs of names that the text shows to be two people: both in one sentence
// of narration ("Mr. Gradgrind looked at Tom"), or one of them called in
// speech and the other beside it ("'Tom,' said Mr. Gradgrind"). One person
// is seldom named twice so, while two who meet are named together again and
// again; what a character says about anyone, himself included ("'Josiah
// Bounderby of Coketown knows it,' said Mr. Bounderby"), pairs no names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelmora::extractor {

// The pairs one scene shows, each once for each sentence that shows it; views
// into the scene's text.
using ScenePairs = std::vector<std::pair<std::string_view, std::string_view>>;

class NamePairs {
public:
    void add(const ScenePairs& pairs);
    // The sentences that show `first` and `second` together, in either order.
    uint32_t sentences(std::string_view first, std::string_view second) const;
    // Whether the sentences show the bearers of `first` (mentioned
    // `first_mentions` times) and of `second` to be two people: together
    // often enough, for how often the rarer of them is named.
    bool show_two_people(std::span<const std::string_view> first, uint32_t first_mentions,
                         std::span<const std::string_view> second, uint32_t second_mentions) const;

private:
    static std::string key(std::string_view first, std::string_view second);
    std::unordered_map<std::string, uint32_t> sentences_;
};

}  // namespace pelmora::extractor
