/*
 * Finds, compares and stores rows of the analysis_cache table on a connection the caller supplies.
 * The lookups share one pattern: a select list generated from the AnalysisCache record, bound
 * parameters, at most one row read back, and errors passed up. store_job_result is where the parts
 * meet: inside one write transaction it settles the submission's key, looks for a row that already
 * answers the submission, and only then inserts the record and ends the kept job and reservation.
 * Queries that filter by type count a row with no type as "standard".
 */
#include "service/analysis_cache_store.hpp"

#include <fmt/format.h>

#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "service/analysis_reservations.hpp"
#include "service/kept_analysis_jobs.hpp"
#include "service/kept_job_failures.hpp"

namespace pelmora::service {
// Compares version_hash with `=`, which is not true for NULL in SQL, so a row stored without a
// hash is not found here. find_newest_stored uses IS instead, because its hash may be absent.
Expected<std::optional<AnalysisCache>> find_stored_analysis(sqlite3* connection, const std::string& manuscript_id,
                                                            const std::string& version_hash,
                                                            const std::string& analysis_type) {
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash = ?2 "
        "AND COALESCE(analysis_type, 'standard') = ?3",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, version_hash, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisCache>(*statement);
}

// Copies the sections out of `result` and moves in only the id and the timestamp, which are passed
// by value. The submission's key is not set here: store_job_result writes it as an additional
// column when it inserts the record.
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
    // generated_at is written from a string, so the newest row comes first only while the
    // timestamps share a format that sorts in time order.
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id IN (SELECT id FROM manuscripts WHERE user_sub = ?1 "
        "AND id <> ?2) AND version_hash = ?3 AND COALESCE(analysis_type, 'standard') = ?4 "
        "ORDER BY generated_at DESC LIMIT 1",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, user_sub, manuscript_id, version_hash, analysis_type); !bound) {
        return bound.error();
    }
    return read_optional_row<AnalysisCache>(*statement);
}

Expected<std::optional<AnalysisCache>> find_result_of_key(sqlite3* connection, const std::string& manuscript_id,
                                                          const std::string& idempotency_key) {
    auto statement = Statement::prepare(connection, fmt::format("SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 "
                                                                "AND idempotency_key = ?2 LIMIT 1",
                                                                select_columns<AnalysisCache>()));
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, idempotency_key); !bound) return bound.error();
    return read_optional_row<AnalysisCache>(*statement);
}

// `IS` treats two NULLs as equal, so a section absent on both sides still matches; with `=` it
// would make the whole condition fail. The id, prompt version, timestamp and credits take no part
// in the comparison.
Expected<bool> matches_stored_analysis(sqlite3* connection, const AnalysisCache& analysis) {
    auto statement = Statement::prepare(
        connection,
        "SELECT 1 FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash IS ?2 AND "
        "COALESCE(analysis_type, 'standard') = ?3 AND character_analyses IS ?4 AND timeline_analysis IS ?5 AND "
        "dialogue_analysis IS ?6 AND plot_thread_analysis IS ?7 AND full_report IS ?8 AND continuity_errors IS ?9 "
        "AND COALESCE(deep_recommended, 0) = ?10 AND show_tell_instances IS ?11 AND on_the_nose_dialogue IS ?12 AND "
        "pacing_map IS ?13 AND thematic_analysis IS ?14 AND dead_weight_scenes IS ?15 AND pov_breaks IS ?16");
    if (!statement) return statement.error();
    // The bind calls below number the placeholders by their order: the manuscript id becomes ?1,
    // the version ?2, and so on to pov_breaks as ?16. Moving, adding or dropping a call shifts the
    // later values, so the SQL must change with it.
    int index = 0;
    Expected<void> bound;
    auto bind = [&](const auto& value) {
        // The first failure stays in `bound` and turns the remaining calls into no-ops, so one
        // check after the last call covers them all.
        if (bound) bound = statement->bind(++index, value);
    };
    bind(analysis.manuscript_id);
    bind(analysis.version_hash);
    bind(analysis.analysis_type);
    bind(analysis.character_analyses);
    bind(analysis.timeline_analysis);
    bind(analysis.dialogue_analysis);
    bind(analysis.plot_thread_analysis);
    bind(analysis.full_report);
    bind(analysis.continuity_errors);
    bind(int64_t{analysis.deep_recommended ? 1 : 0});
    bind(analysis.show_tell_instances);
    bind(analysis.on_the_nose_dialogue);
    bind(analysis.pacing_map);
    bind(analysis.thematic_analysis);
    bind(analysis.dead_weight_scenes);
    bind(analysis.pov_breaks);
    if (!bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    return *stepped == StepResult::Row;
}

namespace {

Expected<bool> is_source_held(sqlite3* connection, const ResultSource& source) {
    if (source.job) {
        auto kept = is_job_kept(connection, *source.job);
        // Returns on a failed lookup as well as on a kept job. Only a job that is no longer kept
        // lets the reservation decide, and a source with neither gives false.
        if (!kept || *kept) return kept;
    }
    if (source.idempotency_key) return is_reservation_held(connection, *source.idempotency_key);
    return false;
}

// The submission the result came from: the reservation's key, or the one
// its kept job carries.
Expected<std::optional<std::string>> source_key(sqlite3* connection, const ResultSource& source) {
    // A source with neither key nor job returns its absent key, so "none" is a valid answer here
    // and not an error.
    if (source.idempotency_key || !source.job) return source.idempotency_key;
    return kept_job_key(connection, *source.job);
}

// The newest stored row of the analysis's manuscript, text version and type.
Expected<std::optional<AnalysisCache>> find_newest_stored(sqlite3* connection, const AnalysisCache& analysis) {
    std::string sql = fmt::format(
        "SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash IS ?2 "
        "AND COALESCE(analysis_type, 'standard') = ?3 ORDER BY generated_at DESC LIMIT 1",
        select_columns<AnalysisCache>());
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, analysis.manuscript_id, analysis.version_hash, analysis.analysis_type); !bound) {
        return bound.error();
    }
    return read_optional_row<AnalysisCache>(*statement);
}

Expected<bool> manuscript_exists(sqlite3* connection, const std::string& manuscript_id) {
    auto statement = Statement::prepare(connection, "SELECT 1 FROM manuscripts WHERE id = ?1");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    return *stepped == StepResult::Row;
}

// The kept job and the reservation the result came from are done with.
Expected<void> end_source(sqlite3* connection, const ResultSource& source, const std::optional<std::string>& key) {
    if (source.job) {
        if (auto forgotten = delete_kept_job(connection, *source.job); !forgotten) return forgotten.error();
    }
    // The key is passed apart from the source because it may have been read from the kept job
    // deleted just above.
    if (key) {
        if (auto dropped = drop_reservation(connection, *key); !dropped) return dropped.error();
    }
    return {};
}

}  // namespace

Expected<AnalysisCache> store_job_result(sqlite3* connection, const AnalysisCache& analysis, bool replace,
                                         const ResultSource& source) {
    // BEGIN IMMEDIATE takes SQLite's write lock before the first read. Two runs with the same
    // result therefore check one after the other, and the second sees the first one's row; if both
    // read before locking, both could find nothing.
    auto transaction = Transaction::begin_immediate(connection);
    if (!transaction) return transaction.error();
    // Read before end_source runs, because the kept job that may carry the key is deleted there.
    auto key = source_key(connection, source);
    if (!key) return key.error();
    if (*key) {
        auto stored = find_result_of_key(connection, analysis.manuscript_id, **key);
        if (!stored) return stored.error();
        if (*stored) {
            // The kept job or reservation may still be there although the row exists, so they are
            // ended and committed on this path too; otherwise a later run could take them up
            // again.
            if (auto ended = end_source(connection, source, *key); !ended) return ended.error();
            if (auto committed = transaction->commit(); !committed) return committed.error();
            return std::move(**stored);
        }
    }
    auto held = is_source_held(connection, source);
    if (!held) return held.error();
    // Example: runs A and B wait for one kept job without a key. A stores its row and deletes the
    // job; B then finds nothing held and returns A's row, writing nothing. With no such row
    // either, control goes on to the checks below.
    if (!*held) {
        auto stored = find_newest_stored(connection, analysis);
        if (!stored) return stored.error();
        if (*stored) return std::move(**stored);
    }
    // Deleting a manuscript deletes its kept jobs and reservations too.
    auto exists = manuscript_exists(connection, analysis.manuscript_id);
    if (!exists) return exists.error();
    // Checked under the write lock, so no other connection can delete the manuscript between this
    // test and the insert.
    if (!*exists) {
        return analysis_lost_deleted(fmt::format("manuscript {} was deleted before its analysis arrived",
                                                 analysis.manuscript_id));
    }
    // The key is stored beside the record's own columns; find_result_of_key depends on it to
    // recognise this submission later.
    auto statement = Statement::prepare(connection, insert_sql<AnalysisCache>({"idempotency_key"}));
    if (!statement) return statement.error();
    if (auto inserted = insert_record(*statement, analysis, *key); !inserted) return inserted.error();
    // The new row is already in the table, so `id <> ?3` is what keeps it. With rows r1 and r2 of
    // the same type and the new r3, only r3 is left; without `replace` all three stay.
    if (replace) {
        // A stored analysis without a type counts as "standard".
        auto deleted = execute(connection,
                               "DELETE FROM analysis_cache WHERE manuscript_id = ?1 AND "
                               "COALESCE(analysis_type, 'standard') = ?2 AND id <> ?3",
                               analysis.manuscript_id, analysis.analysis_type, analysis.id);
        if (!deleted) return deleted.error();
    }
    if (auto ended = end_source(connection, source, *key); !ended) return ended.error();
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return analysis;
}

}  // namespace pelmora::service
