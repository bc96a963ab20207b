// Counting per scene, the threshold, resolution, what the whole text shows
// about each entry, and the final ordering.
#include "extractor/extract.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "extractor/dialogue_pass.hpp"
#include "extractor/evidence_thresholds.hpp"
#include "extractor/ideographic_names.hpp"
#include "extractor/language_tables.hpp"
#include "extractor/mention_pass.hpp"
#include "extractor/name_resolution.hpp"
#include "extractor/person_evidence.hpp"

namespace pelmora::extractor {
namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct NameTotals {
    NameCounts counts;
    std::vector<std::size_t> scenes;  // first scene with each id, each once
    std::vector<uint32_t> scene_mentions;  // the mentions in each of `scenes`
};

using Totals = std::unordered_map<std::string, NameTotals, StringHash, std::equal_to<>>;

// For each scene, the position of the first scene with the same id. Ids are
// normally unique, and then a scene is never already in a name's list.
std::vector<std::size_t> first_scene_with_same_id(const std::vector<SceneInput>& scenes) {
    std::unordered_map<std::string_view, std::size_t> first_by_id;
    std::vector<std::size_t> first;
    first.reserve(scenes.size());
    for (std::size_t scene_index = 0; scene_index < scenes.size(); ++scene_index) {
        first.push_back(first_by_id.emplace(scenes[scene_index].id, scene_index).first->second);
    }
    return first;
}

void add_scene_tally(const SceneTally& tally, std::size_t scene, bool id_seen_before, Totals& totals) {
    for (const auto& [name, counts] : tally) {
        auto found = totals.find(name);
        if (found == totals.end()) found = totals.emplace(std::string(name), NameTotals{}).first;
        NameTotals& total = found->second;
        total.counts.add(counts);
        if (counts.mentions == 0) continue;  // the scene only showed where the name stands
        const auto seen = id_seen_before ? std::find(total.scenes.begin(), total.scenes.end(), scene)
                                         : total.scenes.end();
        if (seen == total.scenes.end()) {
            total.scenes.push_back(scene);
            total.scene_mentions.push_back(counts.mentions);
        } else {
            total.scene_mentions[seen - total.scenes.begin()] += counts.mentions;
        }
    }
}

std::vector<Candidate> candidates_over_threshold(Totals totals) {
    std::vector<Candidate> candidates;
    for (auto& [name, total] : totals) {
        if (total.counts.mentions < kMinimumMentions) continue;
        candidates.push_back(Candidate{name, total.counts, std::move(total.scenes), std::move(total.scene_mentions)});
    }
    return candidates;
}

ExtractedCharacter to_character(ResolvedName entry, const std::vector<SceneInput>& scenes) {
    ExtractedCharacter character;
    character.canonical_name = std::move(entry.canonical);
    character.aliases = std::move(entry.aliases);
    for (std::size_t scene : entry.scenes) character.scene_ids.push_back(scenes[scene].id);
    character.first_scene_id = character.scene_ids.front();
    character.last_scene_id = character.scene_ids.back();
    character.mentions = entry.counts.mentions;
    character.dialogue = entry.counts.dialogue;
    return character;
}

// The names one scene shows, by the passes of scripts with capital letters:
// mentions, the dialogue lines attributed to them, and the names its
// sentences show as two people.
void count_scene(std::string_view text, const LanguageTables& tables, SceneTally& tally, ScenePairs& pairs) {
    count_mentions(text, tables, tally, &pairs);
    count_dialogue_attributions(text, tables, tally);
}

}  // namespace

std::vector<ExtractedCharacter> extract(const std::vector<SceneInput>& scenes,
                                        std::optional<std::string_view> language_code) {
    const LanguageTables& tables = language_tables(language_code);
    const std::vector<std::size_t> first_with_id = first_scene_with_same_id(scenes);
    // Chinese, Japanese and Korean names have no capitals to find them by.
    const IdeographicNames uncased_names(scenes, language_code);
    Totals totals;
    Totals uncased_totals;
    NamePairs pairs;
    for (std::size_t scene_index = 0; scene_index < scenes.size(); ++scene_index) {
        const std::string_view text = scenes[scene_index].text;
        SceneTally tally;
        ScenePairs scene_pairs;
        count_scene(text, tables, tally, scene_pairs);
        pairs.add(scene_pairs);
        const std::size_t scene = first_with_id[scene_index];
        add_scene_tally(tally, scene, scene != scene_index, totals);
        SceneTally uncased_tally;
        uncased_names.count_scene(scene_index, uncased_tally);
        add_scene_tally(uncased_tally, scene, scene != scene_index, uncased_totals);
    }

    std::vector<ResolvedName> entries = resolve_names(candidates_over_threshold(std::move(totals)), tables, pairs);
    const std::vector<bool> no_person = entries_of_no_person(entries, scenes, tables);
    std::vector<ExtractedCharacter> characters;
    characters.reserve(entries.size());
    for (std::size_t number = 0; number < entries.size(); ++number) {
        if (!no_person[number]) characters.push_back(to_character(std::move(entries[number]), scenes));
    }
    for (ResolvedName& entry : resolve_ideographic_names(candidates_over_threshold(std::move(uncased_totals)))) {
        characters.push_back(to_character(std::move(entry), scenes));
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [](const ExtractedCharacter& left, const ExtractedCharacter& right) {
                         return left.mentions > right.mentions;
                     });
    return characters;
}

}  // namespace pelmora::extractor
