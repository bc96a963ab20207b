// The names of a manuscript written in Chinese, Japanese or Korean, where no
// capital letter marks a name: the whole manuscript first shows which runs
// of characters name people (what stands before a speech verb, an honorific
// or a title), then each scene is counted for them as it is for capitalised
// names (a mention pass and a dialogue pass), and shorter names fold into
// the longer names that hold them ("黛玉" into "林黛玉").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "extractor/ideographic_rules.hpp"
#include "extractor/name_resolution.hpp"
#include "extractor/scene_input.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

class IdeographicNames {
public:
    // Reads `scenes`, which must outlive this object, for the names they
    // show. Only "zh", "ja" and "ko" have rules; for any other language, or
    // none, no name is known.
    IdeographicNames(const std::vector<SceneInput>& scenes, std::optional<std::string_view> language_code);

    // Counts the known names of scene `scene_index` into `tally`: each
    // mention, and the lines of dialogue given to them.
    void count_scene(std::size_t scene_index, SceneTally& tally) const;

private:
    const IdeographicRules* rules_ = nullptr;
    std::vector<IdeographicText> texts_;
    KnownNames names_;
};

// Longest names first; each shorter name joins, of the entries that hold
// it, the one with most mentions ("宝玉" the hero "贾宝玉" rather than a
// namesake mentioned less). An entry is then named by the form most of its
// mentions take, the longer one among equals: a hero mostly called "宝玉"
// is "宝玉", with "贾宝玉" as an alias. Entries in creation order.
std::vector<ResolvedName> resolve_ideographic_names(std::vector<Candidate> candidates);

}  // namespace pelmora::extractor
