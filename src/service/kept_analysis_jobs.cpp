/*
 * Reads and changes the analysis_jobs table on the caller's connection. A job begins as a
 * reservation: keep_reserved_job turns it into a kept row under the same idempotency key, the
 * lookups then find that row by text version or by writer, and delete_kept_job or forget_job
 * removes it. A single row is identified by manuscript, analysis type and job id together. The two
 * functions that touch both jobs and reservations open their own transaction, so that neither
 * table changes without the other.
 */
#include "service/kept_analysis_jobs.hpp"

#include "db/record_rows.hpp"
#include "db/statement.hpp"
#include "service/analysis_cache_store.hpp"
#include "service/analysis_reservations.hpp"

namespace pelmora::service {

Expected<std::optional<AnalysisJob>> find_kept_job(sqlite3* connection, const std::string& manuscript_id,
                                                   const std::optional<std::string>& version_hash,
                                                   const std::string& analysis_type) {
    // IS rather than = lets a search without a version hash find a job without one, since in SQL
    // NULL = NULL is not true. Of several matches the one with the lowest submitted_at wins.
    auto statement = Statement::prepare(connection, "SELECT " + select_columns<AnalysisJob>("j.") +
                                                        " FROM analysis_jobs j WHERE j.manuscript_id = ?1 AND "
                                                        "j.version_hash IS ?2 AND j.analysis_type = ?3 "
                                                        "ORDER BY j.submitted_at LIMIT 1");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, version_hash, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisJob>(*statement);
}

Expected<std::optional<AnalysisJob>> find_writers_kept_job(sqlite3* connection, const std::string& user_sub,
                                                           const std::string& manuscript_id,
                                                           const std::string& version_hash,
                                                           const std::string& analysis_type) {
    // The join to manuscripts is what limits the search to one writer's jobs. Here = is enough for
    // the hash because the caller must pass one; a job without a hash never matches. The given
    // manuscript is left out, as find_kept_job covers it.
    auto statement = Statement::prepare(
        connection, "SELECT " + select_columns<AnalysisJob>("j.") +
                        " FROM analysis_jobs j JOIN manuscripts m ON m.id = j.manuscript_id WHERE m.user_sub = ?1 "
                        "AND j.manuscript_id <> ?2 AND j.version_hash = ?3 AND j.analysis_type = ?4 "
                        "ORDER BY j.submitted_at LIMIT 1");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, user_sub, manuscript_id, version_hash, analysis_type); !bound) {
        return bound.error();
    }
    return read_optional_row<AnalysisJob>(*statement);
}

Expected<bool> is_job_kept(sqlite3* connection, const AnalysisJob& job) {
    auto statement = Statement::prepare(
        connection, "SELECT 1 FROM analysis_jobs WHERE manuscript_id = ?1 AND analysis_type = ?2 AND job_id = ?3");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, job.manuscript_id, job.analysis_type, job.job_id); !bound) {
        return bound.error();
    }
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    return *stepped == StepResult::Row;
}

Expected<std::optional<AnalysisCache>> keep_reserved_job(sqlite3* connection, const AnalysisJob& job,
                                                         const std::string& idempotency_key) {
    // Taking the write lock before the first read keeps another connection from storing a result
    // or a job between the lookup and the insert. A return before the commit leaves nothing
    // committed.
    auto transaction = Transaction::begin_immediate(connection);
    if (!transaction) return transaction.error();
    // A run that took the reservation over may have stored the result while
    // this one's reply was on its way.
    auto stored = find_result_of_key(connection, job.manuscript_id, idempotency_key);
    if (!stored) return stored.error();
    // The Expected was checked above; this asks whether a result row was found. The job is
    // inserted only without one, since keeping it as well would make a finished job look
    // unfinished.
    if (!*stored) {
        // "INSERT INTO analysis_jobs …" made "INSERT OR IGNORE INTO …".
        auto statement =
            Statement::prepare(connection, "INSERT OR IGNORE" + insert_sql<AnalysisJob>({"idempotency_key"}).substr(6));
        if (!statement) return statement.error();
        if (auto inserted = insert_record(*statement, job, idempotency_key); !inserted) return inserted.error();
    }
    // Runs on both paths: either the kept job or the stored result now answers for the
    // reservation.
    if (auto dropped = drop_reservation(connection, idempotency_key); !dropped) return dropped.error();
    if (auto committed = transaction->commit(); !committed) return committed.error();
    return stored;
}

Expected<std::optional<std::string>> kept_job_key(sqlite3* connection, const AnalysisJob& job) {
    // Leaving out NULL keys in the query means that a row always has a text to read, and that a
    // job without a key gives the same answer as a job that is not there.
    auto statement = Statement::prepare(connection,
                                        "SELECT idempotency_key FROM analysis_jobs WHERE manuscript_id = ?1 AND "
                                        "analysis_type = ?2 AND job_id = ?3 AND idempotency_key IS NOT NULL");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, job.manuscript_id, job.analysis_type, job.job_id); !bound) {
        return bound.error();
    }
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    if (*stepped != StepResult::Row) return std::optional<std::string>();
    return std::optional<std::string>(statement->column_text(0));
}

Expected<void> delete_kept_job(sqlite3* connection, const AnalysisJob& job) {
    return execute(connection,
                   "DELETE FROM analysis_jobs WHERE manuscript_id = ?1 AND analysis_type = ?2 AND job_id = ?3",
                   job.manuscript_id, job.analysis_type, job.job_id);
}

Expected<void> forget_job(sqlite3* connection, const AnalysisJob& job,
                          const std::optional<std::string>& idempotency_key) {
    auto transaction = Transaction::begin_immediate(connection);
    if (!transaction) return transaction.error();
    if (auto forgotten = delete_kept_job(connection, job); !forgotten) return forgotten.error();
    if (idempotency_key) {
        if (auto dropped = drop_reservation(connection, *idempotency_key); !dropped) return dropped.error();
    }
    return transaction->commit();
}

// UNION ALL pairs columns by position, so both halves must keep the same order: reserved_at lands
// in submitted_at, and '' takes the place of the job id. The version comparison uses IS, so a
// manuscript without a hash still lists its jobs without one.
Expected<std::vector<AnalysisJob>> list_kept_jobs(sqlite3* connection, const std::string& user_sub) {
    // A job of an earlier text version could never be resumed: a run looks
    // for the manuscript's current one.
    auto statement = Statement::prepare(
        connection,
        "SELECT j.manuscript_id, j.version_hash, j.analysis_type, j.job_id, j.replaces, j.submitted_at FROM ("
        "SELECT manuscript_id, version_hash, analysis_type, job_id, replaces, submitted_at FROM analysis_jobs "
        "UNION ALL SELECT manuscript_id, version_hash, analysis_type, '', replaces, reserved_at "
        "FROM analysis_reservations) j JOIN manuscripts m ON m.id = j.manuscript_id "
        "WHERE m.user_sub = ?1 AND j.version_hash IS m.version_hash ORDER BY j.submitted_at");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, user_sub); !bound) return bound.error();
    return read_rows<AnalysisJob>(*statement);
}

}  // namespace pelmora::service
