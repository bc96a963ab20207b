// Putting the analysis request together from the store: the manuscript's
// metadata, its confirmed characters (with aliases and recounted
// appearances), and every scene with its text and the characters in it.
// Everything here only reads; the caller holds the database lock for the
// reads and applies the narrator rule after releasing it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/expected.hpp"
#include "service/analysis_request_payload.hpp"

struct sqlite3;

namespace pelmora::service {

struct AnalysisManuscriptRow {
    std::string title;
    std::optional<std::string> author;
    std::optional<std::string> language_code;
    std::optional<int64_t> word_count;
    std::optional<std::string> version_hash;
    std::optional<std::string> narrative_perspective;
    std::optional<std::string> narrator_name;
};

// The user's manuscript, or "Query returned no rows" (another user's
// manuscript is as unknown as a missing one).
Expected<AnalysisManuscriptRow> read_analysis_manuscript_row(sqlite3* connection, const std::string& manuscript_id,
                                                             const std::string& user_sub);

// The language code, or "manuscript language not detected" when it is
// missing or empty.
Expected<std::string> require_language(const AnalysisManuscriptRow& row);

// Confirmed characters, most appearances first.
Expected<std::vector<AnalysisCharacterPayload>> build_character_payloads(sqlite3* connection,
                                                                         const std::string& manuscript_id);

// "Bob, Bobby" → {Bob, Bobby}: split at commas, trimmed, empty pieces dropped.
std::vector<std::string> split_aliases(std::string_view aliases);

// The lower-cased, trimmed text, plus the rest after a leading article
// ("The Doctor" → {the doctor, doctor}).
std::vector<std::string> aliases_for_search(std::string_view name_or_alias);

// (name, search terms) for each character recorded in no scene, in order.
using SearchList = std::vector<std::pair<std::string, std::vector<std::string>>>;
SearchList zero_appearance_search_terms(const std::vector<AnalysisCharacterPayload>& characters);

// Scenes in position order, each with its linked confirmed characters and
// those of `search` whose terms occur in its text.
Expected<std::vector<AnalysisScenePayload>> build_scene_payloads(sqlite3* connection,
                                                                 const std::string& manuscript_id,
                                                                 const SearchList& search);

int64_t count_scenes_with_character(const std::vector<AnalysisScenePayload>& scenes, const std::string& name);

// Gives the characters recorded in no scene (and with aliases present) the
// number of scenes they were placed in.
void recount_zero_appearances(std::vector<AnalysisCharacterPayload>& characters,
                              const std::vector<AnalysisScenePayload>& scenes);

// Puts the narrator at the front of every scene that lacks them and makes
// the narrator's character appear in every scene.
void apply_narrator(const std::string& narrator_name, std::vector<AnalysisCharacterPayload>& characters,
                    std::vector<AnalysisScenePayload>& scenes);

// Everything above but the narrator rule, for a manuscript whose row and
// language were read already.
Expected<AnalysisRequestPayload> assemble_analysis_request(sqlite3* connection, const std::string& manuscript_id,
                                                           const AnalysisManuscriptRow& row,
                                                           const std::string& language);

}  // namespace pelmora::service
