// The analysis run's touches of the analysis_cache table: finding an
// analysis already stored for the same text version and type, and storing a
// new one beside the others or in their place.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "models/records.hpp"
#include "service/analysis_backend_response.hpp"

struct sqlite3;

namespace pelmora {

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

// Inserts `analysis` as one new row.
Expected<void> insert_stored_analysis(sqlite3* connection, const AnalysisCache& analysis);

// Inserts `analysis` and then deletes every other stored analysis of its
// manuscript and type, of every text version, in one transaction: either the
// new row alone remains or nothing changes.
Expected<void> replace_stored_analyses(sqlite3* connection, const AnalysisCache& analysis);

}  // namespace pelmora
