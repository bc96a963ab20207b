#include "service/kept_analysis_jobs.hpp"

#include "db/record_rows.hpp"
#include "db/statement.hpp"

namespace pelmora::service {
Expected<std::optional<AnalysisJob>> find_kept_job(sqlite3* connection, const std::string& manuscript_id,
                                                   const std::optional<std::string>& version_hash,
                                                   const std::string& analysis_type) {
    auto statement = Statement::prepare(connection, "SELECT " + select_columns<AnalysisJob>("j.") +
                                                        " FROM analysis_jobs j WHERE j.manuscript_id = ?1 AND "
                                                        "j.version_hash IS ?2 AND j.analysis_type = ?3 "
                                                        "ORDER BY j.submitted_at LIMIT 1");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    if (auto bound = statement->bind(2, version_hash); !bound) return bound.error();
    if (auto bound = statement->bind(3, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisJob>(*statement);
}

Expected<void> keep_job(sqlite3* connection, const AnalysisJob& job) {
    return insert_record(connection, job);
}

Expected<void> forget_job(sqlite3* connection, const AnalysisJob& job) {
    return execute(connection,
                   "DELETE FROM analysis_jobs WHERE manuscript_id = ?1 AND analysis_type = ?2 AND job_id = ?3",
                   job.manuscript_id, job.analysis_type, job.job_id);
}

Expected<std::vector<AnalysisJob>> list_kept_jobs(sqlite3* connection, const std::string& user_sub) {
    // A job of an earlier text version could never be resumed: a run looks
    // for the manuscript's current one.
    auto statement = Statement::prepare(connection, "SELECT " + select_columns<AnalysisJob>("j.") +
                                                        " FROM analysis_jobs j JOIN manuscripts m ON "
                                                        "m.id = j.manuscript_id WHERE m.user_sub = ?1 AND "
                                                        "j.version_hash IS m.version_hash ORDER BY j.submitted_at");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, user_sub); !bound) return bound.error();
    return read_rows<AnalysisJob>(*statement);
}

}  // namespace pelmora::service
