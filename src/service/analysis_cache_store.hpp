// The analysis run's touches of the analysis_cache table: finding an
// analysis already stored for the same text version and type, and storing a
// job's result beside the others or in their place.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "models/records.hpp"
#include "service/analysis_backend_response.hpp"

struct sqlite3;

namespace pelmora::service {

// The first stored row of this manuscript, text version and type, in the
// order SQLite yields them (the earliest stored, with no index on these
// columns), or none.
Expected<std::optional<AnalysisCache>> find_stored_analysis(sqlite3* connection, const std::string& manuscript_id,
                                                            const std::string& version_hash,
                                                            const std::string& analysis_type);

// The record that storing `result` makes: prompt version "v1", the sections
// as they came (compact JSON, sorted keys), the overall assessment as the
// full report.
AnalysisCache make_stored_analysis(std::string id, const std::string& manuscript_id,
                                   const std::optional<std::string>& version_hash, const AnalysisBackendResponse& result,
                                   std::string generated_at, int64_t credits_used, const std::string& analysis_type);

// The newest analysis of this text version and type stored for another of
// the writer's manuscripts (the same text imported again), or none. Never
// another writer's.
Expected<std::optional<AnalysisCache>> find_writers_stored_analysis(sqlite3* connection, const std::string& user_sub,
                                                                    const std::string& manuscript_id,
                                                                    const std::string& version_hash,
                                                                    const std::string& analysis_type);

// The result of the submission under `idempotency_key` stored for the
// manuscript, or none.
Expected<std::optional<AnalysisCache>> find_result_of_key(sqlite3* connection, const std::string& manuscript_id,
                                                          const std::string& idempotency_key);

// Whether a stored analysis of the record's manuscript, text version and
// type says exactly what the record says.
Expected<bool> matches_stored_analysis(sqlite3* connection, const AnalysisCache& analysis);

// What a result stands for: its kept job, when its id was kept, and the
// reservation it was submitted under (its idempotency key, which a kept job
// also carries).
struct ResultSource {
    std::optional<AnalysisJob> job;
    std::optional<std::string> idempotency_key;
};

// Stores `analysis` as the result of `source` in one transaction: the new
// row; with `replace`, the removal of every other stored analysis of its
// manuscript and type, of every text version; and the end of the kept job
// and of the reservation. Either all of it happens or nothing changes.
// One row per job, whatever the number of runs that fetched it, taken over
// from each other or waiting side by side: the row stored for the same
// submission is the answer; and when neither the job nor the reservation is
// there any more (a job an earlier version kept), another run stored the
// result first, and its row is the answer. A manuscript deleted meanwhile
// fails with the "analysis_lost:deleted:" text: its analysis is not kept.
Expected<AnalysisCache> store_job_result(sqlite3* connection, const AnalysisCache& analysis, bool replace,
                                         const ResultSource& source);

}  // namespace pelmora::service
