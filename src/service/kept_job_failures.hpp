// The texts with which an analysis run that ends without its report tells
// the interface what became of the job the writer paid for. The interface
// recognises them by these exact prefixes: keep them as they stand.
//
//   "analysis_kept:" + the underlying failure text
//       The run failed, but the paid job (or the submission on its way, kept
//       as a reservation) is still kept: the next run, or the resume at the
//       next start, fetches it without paying again. The underlying text is
//       the conventional one, so a 401 still reads "backend error 401: …":
//         "analysis_kept:backend error 500: {…}"
//         "analysis_kept:backend error 401: …"   (refresh the session, run again)
//         "analysis_kept:backend unreachable: …"
//         "analysis_kept:analysis timed out after 10 minutes"
//         "analysis_kept:database is locked"
//
//   "analysis_lost:gone:" + detail
//       The service says the job is gone (410, or 404 on both the poll and
//       the result recovery). The kept job is forgotten; the next run is a
//       new, paid job. The detail is the service's reply as the conventional
//       failure text, e.g. "analysis_lost:gone:backend error 410: {…}".
//
//   "analysis_lost:expired:" + detail
//       The job was still pending when kKeptJobDeadline had passed since its
//       submission. It is forgotten as above.
//
//   "analysis_lost:deleted:" + detail
//       The manuscript was deleted while its analysis ran: the result has
//       nowhere to be stored, and the job went with the manuscript.
//
//   "data_folder_unwritable:" + the file system's text
//       The run could not write its lock file in the data folder (a folder
//       made read-only, a full disk), so it did not start; nothing it does
//       is paid for.
//
// A job the service failed (poll 503; the service refunds it) keeps its own
// text, "analysis failed: {}", and is forgotten too.
#pragma once

#include <chrono>
#include <string>

#include "common/expected.hpp"

namespace pelmora::service {

inline constexpr const char* kAnalysisKeptPrefix = "analysis_kept:";
inline constexpr const char* kAnalysisLostGonePrefix = "analysis_lost:gone:";
inline constexpr const char* kAnalysisLostExpiredPrefix = "analysis_lost:expired:";
inline constexpr const char* kAnalysisLostDeletedPrefix = "analysis_lost:deleted:";
inline constexpr const char* kDataFolderUnwritablePrefix = "data_folder_unwritable:";

// How long after its submission a job that is still pending is given up.
inline constexpr std::chrono::hours kKeptJobDeadline{24};

// `failure` behind "analysis_kept:", of the same kind.
Error analysis_kept(const Error& failure);
// The texts of a job given up; of kind JobEnded, so that the run forgets it.
Error analysis_lost_gone(const std::string& detail);
Error analysis_lost_expired(const std::string& detail);
Error analysis_lost_deleted(const std::string& detail);
Error data_folder_unwritable(const Error& failure);

}  // namespace pelmora::service
