// Reading one analysis_cache row into an AnalysisCache, shared by the stored
// analysis commands and the analysis run's cache lookup.
#pragma once

#include <string_view>

#include "common/expected.hpp"
#include "db/statement.hpp"
#include "models/records.hpp"

namespace pelmora {

// The 20 columns that read_cached_analysis_row expects, in field order, for
// "SELECT <columns> FROM analysis_cache …".
inline constexpr std::string_view kAnalysisCacheColumns =
    "id, manuscript_id, version_hash, character_analyses, timeline_analysis, dialogue_analysis, "
    "plot_thread_analysis, full_report, prompt_version, generated_at, credits_used, "
    "COALESCE(analysis_type, 'standard'), continuity_errors, COALESCE(deep_recommended, 0), "
    "show_tell_instances, on_the_nose_dialogue, pacing_map, thematic_analysis, dead_weight_scenes, pov_breaks";

Expected<AnalysisCache> read_cached_analysis_row(const Statement& row);

}  // namespace pelmora
