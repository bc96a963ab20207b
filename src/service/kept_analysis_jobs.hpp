// The analysis run's touches of the analysis_jobs table: the jobs the service
// was asked for, and charged, whose results are not stored yet. A job is kept
// from the moment its id is known until its result is stored or the service
// says it will never give one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "models/records.hpp"

struct sqlite3;

namespace pelmora::service {

// The earliest kept job of this manuscript, text version (none matches
// none) and type, or none.
Expected<std::optional<AnalysisJob>> find_kept_job(sqlite3* connection, const std::string& manuscript_id,
                                                   const std::optional<std::string>& version_hash,
                                                   const std::string& analysis_type);

// The earliest kept job of this text version and type under another of the
// writer's manuscripts (the same text imported again), or none.
Expected<std::optional<AnalysisJob>> find_writers_kept_job(sqlite3* connection, const std::string& user_sub,
                                                           const std::string& manuscript_id,
                                                           const std::string& version_hash,
                                                           const std::string& analysis_type);

Expected<bool> is_job_kept(sqlite3* connection, const AnalysisJob& job);

// Keeps the job whose id the reservation `idempotency_key` was waiting for,
// with that key, and ends the reservation, in one transaction. A job kept
// already (by a run that repeated the submission with the same key) stays
// as it is. One whose result is stored already (by a run that took the
// reservation over) is not kept again: the answer is then its stored row.
Expected<std::optional<AnalysisCache>> keep_reserved_job(sqlite3* connection, const AnalysisJob& job,
                                                         const std::string& idempotency_key);

// The idempotency key the kept job was submitted under; none for a job an
// earlier version kept, or one no longer kept.
Expected<std::optional<std::string>> kept_job_key(sqlite3* connection, const AnalysisJob& job);

// Removes the kept job, inside the caller's transaction.
Expected<void> delete_kept_job(sqlite3* connection, const AnalysisJob& job);

// Forgets the job and the reservation it came from (when its id was never
// kept), in one transaction.
Expected<void> forget_job(sqlite3* connection, const AnalysisJob& job,
                          const std::optional<std::string>& idempotency_key);

// The writer's kept jobs and reservations (a job id "": the submission's
// reply never came), of their manuscripts' current text versions, earliest
// submitted first.
Expected<std::vector<AnalysisJob>> list_kept_jobs(sqlite3* connection, const std::string& user_sub);

}  // namespace pelmora::service
