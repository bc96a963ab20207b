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
    const parser::ParsedManuscript* parsed = nullptr;
    std::vector<std::string> scene_ids;
    std::vector<extractor::SceneInput> scene_inputs;
    std::vector<extractor::ExtractedCharacter> characters;
    // Per extracted character: its context_snippets (review_snippets).
    std::vector<std::optional<std::string>> context_snippets;
};

// Inserts every row of the plan. The caller holds the connection and has
// begun the transaction; on failure it rolls back, nothing here undoes rows.
Expected<void> write_manuscript(sqlite3* db, const ImportPlan& plan);

}  // namespace pelmora::import
