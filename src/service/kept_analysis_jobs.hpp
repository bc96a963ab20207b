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

Expected<void> keep_job(sqlite3* connection, const AnalysisJob& job);
Expected<void> forget_job(sqlite3* connection, const AnalysisJob& job);

// The kept jobs of the user's manuscripts, for their current text versions,
// earliest submitted first.
Expected<std::vector<AnalysisJob>> list_kept_jobs(sqlite3* connection, const std::string& user_sub);

}  // namespace pelmora::service
