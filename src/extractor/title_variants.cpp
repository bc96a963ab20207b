// Variants are grouped by the name with its title in the compared form; an
// ordered map keeps the result the same from one run to the next.
#include "extractor/title_variants.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "extractor/name_shape.hpp"

namespace pelmora::extractor {

// Folds candidates whose names differ only in the spelling of the title into one ResolvedName
// each. fold_title_variants groups them by key, lets the most mentioned spelling lead, then adds
// the other counts and passes the other scene lists to merge_scenes, which leaves a sorted union.
void merge_scenes(std::vector<std::size_t>& scenes, std::vector<std::size_t> more) {
    std::sort(more.begin(), more.end());
    std::sort(scenes.begin(), scenes.end());
    std::vector<std::size_t> merged;
    merged.reserve(scenes.size() + more.size());
    // Both ranges must be sorted by now; {1, 3} and {3, 5} give {1, 3, 5}.
    std::set_union(scenes.begin(), scenes.end(), more.begin(), more.end(), std::back_inserter(merged));
    scenes = std::move(merged);
}

std::vector<ResolvedName> fold_title_variants(std::vector<Candidate> candidates, const LanguageTables& tables) {
    std::map<std::string, std::vector<Candidate*>> variants;  // ordered: a fixed result
    for (Candidate& candidate : candidates) {
        const NameShape shape = shape_of(candidate.name, tables);
        std::string key(candidate.name);
        // Only the first word is replaced: "Dr Bull" becomes "Doctor" + " Bull".
        if (shape.titled()) key = std::string(shape.title) + candidate.name.substr(shape.words.front().size());
        variants[key].push_back(&candidate);
    }
    std::vector<ResolvedName> folded;
    folded.reserve(variants.size());
    for (auto& [key, group] : variants) {
        // Sorting comes before the moves below, since it compares names that they empty. The name
        // breaks ties, so input order does not choose the leader.
        std::sort(group.begin(), group.end(), [](const Candidate* left, const Candidate* right) {
            if (left->counts.mentions != right->counts.mentions) return left->counts.mentions > right->counts.mentions;
            return left->name < right->name;
        });
        ResolvedName name{std::move(group.front()->name), {}, std::move(group.front()->scenes), group.front()->counts};
        for (std::size_t index = 1; index < group.size(); ++index) {
            name.counts.add(group[index]->counts);
            merge_scenes(name.scenes, std::move(group[index]->scenes));
            name.aliases.push_back(std::move(group[index]->name));
        }
        folded.push_back(std::move(name));
    }
    return folded;
}

}  // namespace pelmora::extractor
