/*
 * Scores how far an extracted character can be believed and gathers text excerpts for the doubtful
 * ones. review_snippets runs the whole path: awaits_review filters through find_matching_sheet and
 * character_confidence, the batch collect_context_snippets searches the scenes for those left, and
 * snippets_to_json encodes what was found. The search runs on lower-cased text while excerpts are
 * cut from the original, so offsets are mapped back. Characters and results are paired by index,
 * so their order must not change along the way.
 */
#include "import/stored_characters.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

#include "common/ascii_case.hpp"
#include "common/json_text.hpp"
#include "common/lowered_text.hpp"
#include "common/multi_pattern_search.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8_decoding.hpp"
#include "common/words.hpp"

namespace pelmora::import {

// The result points into `sheets`, so it lasts only as long as that vector stays unchanged. Sheet
// order settles several matches: for "Anna Walker", a sheet "Tom Walker" listed before "Anna" wins
// through the shared surname.
const parser::ParsedCharacterSheet* find_matching_sheet(const std::vector<parser::ParsedCharacterSheet>& sheets,
                                                        const std::string& canonical_name) {
    std::vector<std::string> name_words;
    for (auto word : split_words(canonical_name)) name_words.push_back(to_ascii_lower(word));
    for (const auto& sheet : sheets) {
        for (auto word : split_words(sheet.name)) {
            if (std::find(name_words.begin(), name_words.end(), to_ascii_lower(word)) != name_words.end()) return &sheet;
        }
    }
    return nullptr;
}

std::optional<std::string> merge_aliases(const std::optional<std::string>& existing,
                                         const std::vector<std::string>& new_aliases) {
    std::vector<std::string> entries;
    if (existing) {
        size_t start = 0;
        while (true) {
            size_t comma = existing->find(',', start);
            // With no comma left, the length is npos - start, which substr cuts to the rest of the
            // text. After a trailing comma start equals the size, and substr gives an empty part
            // rather than throwing.
            entries.push_back(trim_unicode(std::string_view(*existing).substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    for (const auto& alias : new_aliases) {
        // entries grows as the loop runs, so repeats within new_aliases are dropped too: "Liz"
        // then "LIZ" adds only "Liz".
        bool present = std::any_of(entries.begin(), entries.end(),
                                   [&](const std::string& entry) { return equals_ascii_folded(entry, alias); });
        if (!present) entries.push_back(alias);
    }
    return join_aliases(entries);
}

std::optional<std::string> join_aliases(const std::vector<std::string>& aliases) {
    if (aliases.empty()) return std::nullopt;
    std::string joined;
    for (size_t index = 0; index < aliases.size(); ++index) {
        if (index) joined += ", ";
        joined += aliases[index];
    }
    return joined;
}

double character_confidence(bool sheet_matched, uint32_t dialogue, size_t scene_count, uint32_t mentions,
                            size_t manuscript_scene_count) {
    double confidence = sheet_matched ? 0.5 : 0.0;
    if (dialogue != 0) confidence += 0.25;
    if (dialogue >= 3) confidence += 0.1;
    // This credit alone equals kStoreThreshold (0.15), so a name without dialogue or a sheet can
    // still reach it.
    if (scene_count >= 2 || (scene_count == 1 && (manuscript_scene_count == 1 || mentions >= kManyMentions))) {
        confidence += 0.15;
    }
    if (scene_count >= 4) confidence += 0.1;
    if (mentions >= 5) confidence += 0.05;
    // With a sheet the credits can add up to 1.15, hence the cap; without one they reach 0.65 at
    // most.
    return std::min(confidence, 1.0);
}

namespace {

constexpr size_t kMaxSnippets = 3;
constexpr size_t kMaxPerScene = 2;
// Counted in bytes on each side of the name, so accented or non-Latin text gets fewer characters
// of context.
constexpr size_t kContextBytes = 40;

// The characters' lower-cased names, each distinct one once, and which
// characters want excerpts from which scene.
struct SnippetSearch {
    std::vector<std::string> names;
    std::vector<size_t> name_of;  // by character
    // The keys are views that copy no id text, so the characters must outlive the search.
    std::unordered_map<std::string_view, std::vector<size_t>> characters_by_scene;
};

SnippetSearch prepare_search(const std::vector<const extractor::ExtractedCharacter*>& characters) {
    SnippetSearch search;
    search.name_of.resize(characters.size());
    std::unordered_map<std::string, size_t> name_index;
    for (size_t index = 0; index < characters.size(); ++index) {
        std::string name = to_lower_unicode(characters[index]->canonical_name);
        // An empty name enters no scene list, so its name_of entry stays 0 and is not read later.
        if (name.empty()) continue;
        // emplace returns the known index of a repeated name or else the next free one, which
        // equals names.size() only for a new name. "Anna", "Tom", "ANNA" get 0, 1, 0.
        search.name_of[index] = name_index.emplace(name, search.names.size()).first->second;
        if (search.name_of[index] == search.names.size()) search.names.push_back(std::move(name));
        for (const auto& scene_id : characters[index]->scene_ids) search.characters_by_scene[scene_id].push_back(index);
    }
    return search;
}

// The trimmed window of the scene's own text around lowered[found, found_end).
std::string excerpt_around(std::string_view text, const LoweredText& lowered, size_t found, size_t found_end) {
    // Lower-casing can change byte lengths (Ⱥ takes two bytes, ⱥ three), so lowered offsets cannot
    // index the original text directly.
    const auto [start, end] = map_to_source(lowered, found, found_end);
    // The test keeps the unsigned subtraction from wrapping: a start of 25 gives 0, a start of 100
    // gives 60 or the code point boundary before it.
    const size_t window_start = start < kContextBytes ? 0 : code_point_boundary_at_or_before(text, start - kContextBytes);
    const size_t window_end = std::min(text.size(), code_point_boundary_at_or_after(text, end + kContextBytes));
    return trim_unicode(text.substr(window_start, window_end - window_start));
}

// Adds the excerpts of one scene for the `active` characters: one pass over
// the scene lower-cased, for all their names at once.
void collect_in_scene(std::string_view text, const std::vector<size_t>& active, const SnippetSearch& search,
                      std::vector<std::vector<std::string>>& snippets) {
    // The active characters' names, each once, as the patterns; each pattern
    // lists its characters by their place in `active`.
    std::vector<std::string_view> patterns;
    std::vector<std::vector<size_t>> active_by_pattern;
    std::unordered_map<size_t, size_t> pattern_of_name;
    for (size_t place = 0; place < active.size(); ++place) {
        const size_t name = search.name_of[active[place]];
        // Characters whose lowered names are equal share one pattern, so the text is searched for
        // that name once and each match is handed to all of them.
        const auto [slot, added] = pattern_of_name.emplace(name, patterns.size());
        if (added) {
            patterns.push_back(search.names[name]);
            active_by_pattern.emplace_back();
        }
        active_by_pattern[slot->second].push_back(place);
    }
    // Per active character: excerpts kept here, and where its next occurrence
    // may start (occurrences of one name never overlap).
    std::vector<std::pair<size_t, size_t>> progress(active.size());
    // Counts the active characters with room left. The caller passes only those below
    // kMaxSnippets, so each one starts with room.
    size_t still_searching = active.size();

    const LoweredText lowered = lower_with_offsets(text);
    MultiPatternSearch(patterns).for_each_match(lowered.text, [&](size_t pattern, size_t found_end) {
        // Matches are reported by their end, so the start is worked out from the pattern's length.
        const size_t found = found_end - patterns[pattern].size();
        for (size_t place : active_by_pattern[pattern]) {
            const size_t index = active[place];
            auto& [kept_here, next_start] = progress[place];
            // Limits are checked per character, since one sharing the pattern may be full while
            // another is not. The last test drops overlaps: "ana" in "anana" matches at 0 and 2,
            // but next_start is 3 by then.
            if (kept_here >= kMaxPerScene || snippets[index].size() >= kMaxSnippets || found < next_start) continue;
            next_start = found_end;
            std::string excerpt = excerpt_around(text, lowered, found, found_end);
            if (excerpt.empty()) continue;
            snippets[index].push_back(std::move(excerpt));
            ++kept_here;
            // A full character is skipped above from now on, so it is subtracted once and the
            // unsigned count cannot wrap.
            if (kept_here == kMaxPerScene || snippets[index].size() == kMaxSnippets) --still_searching;
        }
        // At zero no active character can take another excerpt, so later matches in this scene
        // would change nothing.
        return still_searching > 0;
    });
}

}  // namespace

std::vector<std::vector<std::string>> collect_context_snippets(
    const std::vector<extractor::SceneInput>& scenes,
    const std::vector<const extractor::ExtractedCharacter*>& characters) {
    std::vector<std::vector<std::string>> snippets(characters.size());
    const SnippetSearch search = prepare_search(characters);
    for (const auto& scene : scenes) {
        const auto wanting = search.characters_by_scene.find(scene.id);
        if (wanting == search.characters_by_scene.end()) continue;
        std::vector<size_t> active;
        for (size_t index : wanting->second) {
            // A character drops out once full: two excerpts from its first scene and one from the
            // next leave later scenes unsearched for it.
            if (snippets[index].size() < kMaxSnippets) active.push_back(index);
        }
        if (!active.empty()) collect_in_scene(scene.text, active, search, snippets);
    }
    return snippets;
}

std::vector<std::string> collect_context_snippets(const std::vector<extractor::SceneInput>& scenes,
                                                  const extractor::ExtractedCharacter& character) {
    // The batch call returns one list per character even when nothing is found, so front() exists
    // here.
    return std::move(collect_context_snippets(scenes, {&character}).front());
}

bool awaits_review(const std::vector<parser::ParsedCharacterSheet>& sheets,
                   const extractor::ExtractedCharacter& character, size_t manuscript_scene_count) {
    // Leaving here on a match is what lets the score below be computed with sheet_matched as
    // false.
    if (find_matching_sheet(sheets, character.canonical_name) != nullptr) return false;
    const double confidence = character_confidence(false, character.dialogue, character.scene_ids.size(),
                                                   character.mentions, manuscript_scene_count);
    // Three lines of dialogue, two scenes and five mentions score 0.55 and await review; with four
    // scenes the score is 0.65 and they do not.
    return confidence >= kStoreThreshold && confidence < kConfirmThreshold;
}

std::vector<std::optional<std::string>> review_snippets(const std::vector<parser::ParsedCharacterSheet>& sheets,
                                                        const std::vector<extractor::SceneInput>& scenes,
                                                        const std::vector<extractor::ExtractedCharacter>& characters) {
    // Maps a position in the filtered list back to the character's index: if characters 1 and 3
    // await review, excerpts[1] belongs in snippets[3].
    std::vector<size_t> pending;
    std::vector<const extractor::ExtractedCharacter*> pending_characters;
    for (size_t index = 0; index < characters.size(); ++index) {
        // scenes.size() serves as the manuscript's scene count, so `scenes` must hold the whole
        // manuscript; a part of it would change the scores.
        if (!awaits_review(sheets, characters[index], scenes.size())) continue;
        pending.push_back(index);
        pending_characters.push_back(&characters[index]);
    }
    const auto excerpts = collect_context_snippets(scenes, pending_characters);
    std::vector<std::optional<std::string>> snippets(characters.size());
    for (size_t position = 0; position < pending.size(); ++position) {
        if (!excerpts[position].empty()) snippets[pending[position]] = snippets_to_json(excerpts[position]);
    }
    return snippets;
}

std::string snippets_to_json(const std::vector<std::string>& snippets) {
    // The parentheses matter: with braces, some compilers would wrap the list in a second array.
    return write_json(nlohmann::json(snippets));
}

}  // namespace pelmora::import
