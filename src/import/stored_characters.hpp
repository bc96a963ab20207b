// How the import turns extracted characters into stored ones: matching them
// to character sheets, merging alias texts, confidence, and the excerpts kept
// for characters that await the writer's review.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extractor/extracted_character.hpp"
#include "extractor/scene_input.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::import {

inline constexpr double kStoreThreshold = 0.15;
inline constexpr double kConfirmThreshold = 0.6;
// Mentions that make a name found in one scene count as if it were found in
// two: a character may live in one long scene ("Mrs. Walker" in the second
// half of a novella in two parts).
inline constexpr uint32_t kManyMentions = 10;

// The first sheet that shares a word with the name (ASCII letters folded).
const parser::ParsedCharacterSheet* find_matching_sheet(const std::vector<parser::ParsedCharacterSheet>& sheets,
                                                        const std::string& canonical_name);

// The sheet's alias text split at ",", each part trimmed (empty parts kept),
// then each new alias not already there (ASCII letters folded); none when empty.
std::optional<std::string> merge_aliases(const std::optional<std::string>& existing,
                                         const std::vector<std::string>& new_aliases);

// The aliases as a character row keeps them: joined by ", "; none when there
// are none.
std::optional<std::string> join_aliases(const std::vector<std::string>& aliases);

// `scene_count`: the scenes the character was found in, of the manuscript's
// `manuscript_scene_count`. A manuscript of one scene (a story, a letter)
// gives every character the same credit as two scenes would, so that a name
// it mentions often can be kept at all; so does a name mentioned
// `kManyMentions` times in its one scene.
double character_confidence(bool sheet_matched, uint32_t dialogue, size_t scene_count, uint32_t mentions,
                            size_t manuscript_scene_count);

// Up to three trimmed excerpts of the scene texts around the canonical name,
// at most two per scene, in the order found.
std::vector<std::string> collect_context_snippets(const std::vector<extractor::SceneInput>& scenes,
                                                  const extractor::ExtractedCharacter& character);

// The same for several characters at once, in their order. Each scene is
// lower-cased once and searched for all the names it should hold in one
// pass, so thousands of characters cost little more than one.
std::vector<std::vector<std::string>> collect_context_snippets(
    const std::vector<extractor::SceneInput>& scenes,
    const std::vector<const extractor::ExtractedCharacter*>& characters);

// Whether the import stores the character as awaiting the writer's review:
// it matches no sheet, and its confidence is at least the store threshold
// but below the confirm threshold.
bool awaits_review(const std::vector<parser::ParsedCharacterSheet>& sheets,
                   const extractor::ExtractedCharacter& character, size_t manuscript_scene_count);

// For each extracted character, the JSON text of its excerpts when it awaits
// review and some were found; none otherwise.
std::vector<std::optional<std::string>> review_snippets(const std::vector<parser::ParsedCharacterSheet>& sheets,
                                                        const std::vector<extractor::SceneInput>& scenes,
                                                        const std::vector<extractor::ExtractedCharacter>& characters);

// The snippets as a compact JSON array.
std::string snippets_to_json(const std::vector<std::string>& snippets);

}  // namespace pelmora::import
