#include "service/analysis_cache_store.hpp"

#include <fmt/format.h>

#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "service/kept_analysis_jobs.hpp"

namespace pelmora::service {
Expected<std::optional<AnalysisCache>> find_stored_analysis(sqlite3* connection, const std::string& manuscript_id,
                                                            const std::string& version_hash,
                                                            const std::string& analysis_type) {
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash = ?2 "
        "AND COALESCE(analysis_type, 'standard') = ?3",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    if (auto bound = statement->bind(2, version_hash); !bound) return bound.error();
    if (auto bound = statement->bind(3, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisCache>(*statement);
}

AnalysisCache make_stored_analysis(std::string id, const std::string& manuscript_id,
                                   const std::optional<std::string>& version_hash, const AnalysisBackendResponse& result,
                                   std::string generated_at, int64_t credits_used, const std::string& analysis_type) {
    AnalysisCache analysis;
    analysis.id = std::move(id);
    analysis.manuscript_id = manuscript_id;
    analysis.version_hash = version_hash;
    analysis.character_analyses = result.character_analyses;
    analysis.timeline_analysis = result.timeline_analysis;
    analysis.dialogue_analysis = result.dialogue_analysis;
    analysis.plot_thread_analysis = result.plot_thread_analysis;
    analysis.full_report = result.overall_assessment;
    analysis.prompt_version = "v1";
    analysis.generated_at = std::move(generated_at);
    analysis.credits_used = credits_used;
    analysis.analysis_type = analysis_type;
    analysis.continuity_errors = result.continuity_errors;
    analysis.deep_recommended = result.deep_recommended;
    analysis.show_tell_instances = result.show_tell_instances;
    analysis.on_the_nose_dialogue = result.on_the_nose_dialogue;
    analysis.pacing_map = result.pacing_map;
    analysis.thematic_analysis = result.thematic_analysis;
    analysis.dead_weight_scenes = result.dead_weight_scenes;
    analysis.pov_breaks = result.pov_breaks;
    return analysis;
}

Expected<void> store_job_result(sqlite3* connection, const AnalysisCache& analysis, bool replace,
                                const AnalysisJob& job) {
    auto transaction = Transaction::begin(connection);
    if (!transaction) return transaction.error();
    if (auto inserted = insert_record(connection, analysis); !inserted) return inserted.error();
    if (replace) {
        // A stored analysis without a type counts as "standard".
        auto deleted = execute(connection,
                               "DELETE FROM analysis_cache WHERE manuscript_id = ?1 AND "
                               "COALESCE(analysis_type, 'standard') = ?2 AND id <> ?3",
                               analysis.manuscript_id, analysis.analysis_type, analysis.id);
        if (!deleted) return deleted.error();
    }
    if (auto forgotten = forget_job(connection, job); !forgotten) return forgotten.error();
    return transaction->commit();
}

}  // namespace pelmora::service
