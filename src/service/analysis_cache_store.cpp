#include "service/analysis_cache_store.hpp"

#include <fmt/format.h>

#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "service/analysis_reservations.hpp"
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

Expected<std::optional<AnalysisCache>> find_writers_stored_analysis(sqlite3* connection, const std::string& user_sub,
                                                                    const std::string& manuscript_id,
                                                                    const std::string& version_hash,
                                                                    const std::string& analysis_type) {
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id IN (SELECT id FROM manuscripts WHERE user_sub = ?1 "
        "AND id <> ?2) AND version_hash = ?3 AND COALESCE(analysis_type, 'standard') = ?4 "
        "ORDER BY generated_at DESC LIMIT 1",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, user_sub); !bound) return bound.error();
    if (auto bound = statement->bind(2, manuscript_id); !bound) return bound.error();
    if (auto bound = statement->bind(3, version_hash); !bound) return bound.error();
    if (auto bound = statement->bind(4, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisCache>(*statement);
}

namespace {

Expected<bool> is_source_held(sqlite3* connection, const ResultSource& source) {
    if (source.job) {
        auto kept = is_job_kept(connection, *source.job);
        if (!kept || *kept) return kept;
    }
    if (source.idempotency_key) return is_reservation_held(connection, *source.idempotency_key);
    return false;
}

// The newest stored row of the analysis's manuscript, text version and type.
Expected<std::optional<AnalysisCache>> find_newest_stored(sqlite3* connection, const AnalysisCache& analysis) {
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash IS ?2 "
        "AND COALESCE(analysis_type, 'standard') = ?3 ORDER BY generated_at DESC LIMIT 1",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, analysis.manuscript_id); !bound) return bound.error();
    if (auto bound = statement->bind(2, analysis.version_hash); !bound) return bound.error();
    if (auto bound = statement->bind(3, analysis.analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisCache>(*statement);
}

}  // namespace

Expected<AnalysisCache> store_job_result(sqlite3* connection, const AnalysisCache& analysis, bool replace,
                                         const ResultSource& source) {
    auto transaction = Transaction::begin_immediate(connection);
    if (!transaction) return transaction.error();
    auto held = is_source_held(connection, source);
    if (!held) return held.error();
    if (!*held) {
        auto stored = find_newest_stored(connection, analysis);
        if (!stored) return stored.error();
        if (*stored) return std::move(**stored);
    }
    if (auto inserted = insert_record(connection, analysis); !inserted) return inserted.error();
    if (replace) {
        // A stored analysis without a type counts as "standard".
        auto deleted = execute(connection,
                               "DELETE FROM analysis_cache WHERE manuscript_id = ?1 AND "
                               "COALESCE(analysis_type, 'standard') = ?2 AND id <> ?3",
                               analysis.manuscript_id, analysis.analysis_type, analysis.id);
        if (!deleted) return deleted.error();
    }
    if (source.job) {
        if (auto forgotten = delete_kept_job(connection, *source.job); !forgotten) return forgotten.error();
    }
    if (source.idempotency_key) {
        if (auto dropped = drop_reservation(connection, *source.idempotency_key); !dropped) return dropped.error();
    }
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return analysis;
}

}  // namespace pelmora::service
