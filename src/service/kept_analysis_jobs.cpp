#include "service/kept_analysis_jobs.hpp"

#include "db/column_reader.hpp"
#include "db/row_readers.hpp"
#include "db/statement.hpp"

namespace pelmora {
namespace {

constexpr const char* kJobColumns =
    "j.manuscript_id, j.version_hash, j.analysis_type, j.job_id, j.replaces, j.submitted_at";

Expected<AnalysisJob> read_job_row(const Statement& row) {
    AnalysisJob job;
    PELMORA_READ_COLUMN(job.manuscript_id, text, row, 0);
    PELMORA_READ_COLUMN(job.version_hash, optional_text, row, 1);
    PELMORA_READ_COLUMN(job.analysis_type, text, row, 2);
    PELMORA_READ_COLUMN(job.job_id, text, row, 3);
    PELMORA_READ_COLUMN(job.replaces, boolean, row, 4);
    PELMORA_READ_COLUMN(job.submitted_at, text, row, 5);
    return job;
}

}  // namespace

Expected<std::optional<AnalysisJob>> find_kept_job(sqlite3* connection, const std::string& manuscript_id,
                                                   const std::optional<std::string>& version_hash,
                                                   const std::string& analysis_type) {
    auto statement = Statement::prepare(connection, std::string("SELECT ") + kJobColumns +
                                                        " FROM analysis_jobs j WHERE j.manuscript_id = ?1 AND "
                                                        "j.version_hash IS ?2 AND j.analysis_type = ?3 "
                                                        "ORDER BY j.submitted_at LIMIT 1");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    if (auto bound = statement->bind(2, version_hash); !bound) return bound.error();
    if (auto bound = statement->bind(3, analysis_type); !bound) return bound.error();
    return read_optional_row(*statement, read_job_row);
}

Expected<void> keep_job(sqlite3* connection, const AnalysisJob& job) {
    return execute(connection,
                   "INSERT INTO analysis_jobs (manuscript_id, version_hash, analysis_type, job_id, replaces, "
                   "submitted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                   job.manuscript_id, job.version_hash, job.analysis_type, job.job_id,
                   static_cast<int64_t>(job.replaces ? 1 : 0), job.submitted_at);
}

Expected<void> forget_job(sqlite3* connection, const AnalysisJob& job) {
    return execute(connection,
                   "DELETE FROM analysis_jobs WHERE manuscript_id = ?1 AND analysis_type = ?2 AND job_id = ?3",
                   job.manuscript_id, job.analysis_type, job.job_id);
}

Expected<std::vector<AnalysisJob>> list_kept_jobs(sqlite3* connection, const std::string& user_sub) {
    // A job of an earlier text version could never be resumed: a run looks
    // for the manuscript's current one.
    auto statement = Statement::prepare(connection, std::string("SELECT ") + kJobColumns +
                                                        " FROM analysis_jobs j JOIN manuscripts m ON "
                                                        "m.id = j.manuscript_id WHERE m.user_sub = ?1 AND "
                                                        "j.version_hash IS m.version_hash ORDER BY j.submitted_at");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, user_sub); !bound) return bound.error();
    return read_rows(*statement, read_job_row);
}

}  // namespace pelmora
