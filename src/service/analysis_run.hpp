// The whole analysis run: the stored analysis when one exists for this text
// version and type (the manuscript's own, or a copy of one of the writer's
// other manuscripts of the same text); otherwise the job a cut-short run
// left kept, waited for again; otherwise a reservation in the store, the
// credit check, and a new job (submitted under the reservation's key, kept
// from the moment its id is known), and a new stored row. A run that meets
// another's reservation waits for it, or settles it when its run is gone.
// A kept job or reservation of the same text under another of the writer's
// manuscripts is followed the same way, its result stored there and copied.
//
// The database lock is held to read and decide, to keep or forget the job,
// and to store the result, and never across the credit check, a request or
// a pause.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/rfc3339_clock.hpp"
#include "db/db_state.hpp"
#include "models/records.hpp"
#include "service/analysis_job.hpp"
#include "service/analysis_runs_in_flight.hpp"
#include "service/service_endpoint.hpp"
#include "service/submissions_in_flight.hpp"

namespace pelmora::service {

// The pause between two looks at another run's reservation, and between
// the tries to keep a job's id in a busy store (doubled each time).
inline constexpr std::chrono::milliseconds kReservationCheckInterval{1'000};
inline constexpr std::chrono::milliseconds kKeepRetryFirstPause{100};
inline constexpr int kKeepAttempts = 5;

struct AnalysisRunContext {
    ServiceEndpoint endpoint;
    DbState& db;
    std::filesystem::path data_dir;  // where the runs' lock files are
    WallClock wall_clock;  // for generated_at, submitted_at and a kept job's deadline
    PollTiming timing;     // for the run's deadline and the pauses
    AnalysisRunsInFlight& runs;
    SubmissionsInFlight& submissions;
};

struct AnalysisRunArguments {
    std::string user_sub;  // the run sees only this user's manuscripts
    std::string manuscript_id;
    std::optional<std::string> access_token;
    std::optional<std::string> analysis_type;
    // A re-run: no stored analysis is answered, and a success replaces every
    // stored analysis of this manuscript and type (all text versions), so a
    // failed re-run leaves the earlier report in place.
    bool replace = false;
};

Expected<AnalysisCache> run_analysis_job(const AnalysisRunContext& context, const AnalysisRunArguments& arguments);

}  // namespace pelmora::service
