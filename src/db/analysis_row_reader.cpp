/*
 * Copies one result row into an AnalysisCache by column position, not by name. The query behind
 * the row must therefore select its columns in exactly the order of the indexes 0 to 19 used here.
 */
#include "db/analysis_row_reader.hpp"

#include "db/column_reader.hpp"

namespace pelmora {

Expected<AnalysisCache> read_cached_analysis_row(const Statement& row) {
    AnalysisCache r;
    // Identifiers and the analysis type go through the `text` reader; the other text columns go
    // through `optional_text`, so their fields can stay without a value.
    PELMORA_READ_COLUMN(r.id, text, row, 0);
    PELMORA_READ_COLUMN(r.manuscript_id, text, row, 1);
    PELMORA_READ_COLUMN(r.version_hash, optional_text, row, 2);
    PELMORA_READ_COLUMN(r.character_analyses, optional_text, row, 3);
    PELMORA_READ_COLUMN(r.timeline_analysis, optional_text, row, 4);
    PELMORA_READ_COLUMN(r.dialogue_analysis, optional_text, row, 5);
    PELMORA_READ_COLUMN(r.plot_thread_analysis, optional_text, row, 6);
    PELMORA_READ_COLUMN(r.full_report, optional_text, row, 7);
    PELMORA_READ_COLUMN(r.prompt_version, optional_text, row, 8);
    PELMORA_READ_COLUMN(r.generated_at, optional_text, row, 9);
    PELMORA_READ_COLUMN(r.credits_used, optional_integer, row, 10);
    PELMORA_READ_COLUMN(r.analysis_type, text, row, 11);
    PELMORA_READ_COLUMN(r.continuity_errors, optional_text, row, 12);
    // A flag that is not an integer reads as "not recommended" rather than
    // failing the whole stored analysis.
    r.deep_recommended = row.column_kind(13) == ColumnKind::Integer && row.column_int64(13) != 0;
    // Index 13 is the flag above, so numbering resumes at 14. A column inserted mid-query shifts
    // every later index.
    PELMORA_READ_COLUMN(r.show_tell_instances, optional_text, row, 14);
    PELMORA_READ_COLUMN(r.on_the_nose_dialogue, optional_text, row, 15);
    PELMORA_READ_COLUMN(r.pacing_map, optional_text, row, 16);
    PELMORA_READ_COLUMN(r.thematic_analysis, optional_text, row, 17);
    PELMORA_READ_COLUMN(r.dead_weight_scenes, optional_text, row, 18);
    PELMORA_READ_COLUMN(r.pov_breaks, optional_text, row, 19);
    return r;
}

}  // namespace pelmora
