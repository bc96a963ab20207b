// The rows an import writes inside its transaction: the manuscript, its
// scenes, its character sheets and extracted characters, and their scene links.
#pragma once

#include <string>
#include <vector>

#include "common/expected.hpp"
#include "extractor/extracted_character.hpp"
#include "extractor/scene_input.hpp"
#include "models/records.hpp"
#include "parser/parsed_manuscript.hpp"

struct sqlite3;

namespace pelmora::import {

// Everything the transaction writes, worked out before the lock is taken.
struct ImportPlan {
    Manuscript manuscript;
    std::string user_sub;
    // Its scenes' contents have moved to `scene_inputs`, and its full text
    // is gone once the hash and the detections have read it: a large
    // manuscript's text is held once, not three times.
    const parser::ParsedManuscript* parsed = nullptr;
    std::vector<std::string> scene_ids;
    // One per parsed scene, in order, holding the scene's content.
    std::vector<extractor::SceneInput> scene_inputs;
    std::vector<extractor::ExtractedCharacter> characters;
    // Per extracted character: its context_snippets (review_snippets).
    std::vector<std::optional<std::string>> context_snippets;
};

// Inserts every row of the plan. The caller holds the connection and has
// begun the transaction; on failure it rolls back, nothing here undoes rows.
Expected<void> write_manuscript(sqlite3* db, const ImportPlan& plan);

}  // namespace pelmora::import
