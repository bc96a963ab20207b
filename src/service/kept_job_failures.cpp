/*
 * Builds the errors an analysis run ends with, putting a fixed prefix before the detail; where a
 * failure is passed in, its kind is carried over unchanged.
 */
#include "service/kept_job_failures.hpp"

namespace pelmora::service {

Error analysis_kept(const Error& failure) { return make_error(kAnalysisKeptPrefix + failure.message, failure.kind); }

// A bare text carries no kind, so it is set here.
Error analysis_lost_gone(const std::string& detail) {
    return make_error(kAnalysisLostGonePrefix + detail, ErrorKind::JobEnded);
}

Error analysis_lost_expired(const std::string& detail) {
    return make_error(kAnalysisLostExpiredPrefix + detail, ErrorKind::JobEnded);
}

Error analysis_lost_deleted(const std::string& detail) {
    return make_error(kAnalysisLostDeletedPrefix + detail, ErrorKind::JobEnded);
}

Error data_folder_unwritable(const Error& failure) {
    return make_error(kDataFolderUnwritablePrefix + failure.message, failure.kind);
}

}  // namespace pelmora::service
