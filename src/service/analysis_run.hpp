// The whole analysis run: the stored analysis when one exists for this text
// version and type; otherwise the job a cut-short run of the same text
// version and type left kept, waited for again; otherwise credit check, a
// new job (kept from the moment its id is known), and a new stored row.
//
// The database lock is held to read (manuscript, stored analysis, kept job,
// request), to keep or forget the job, and to store the result, and never
// across the credit check, a request or a pause.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/rfc3339_clock.hpp"
#include "db/db_state.hpp"
#include "models/records.hpp"
#include "service/analysis_job.hpp"
#include "service/analysis_runs_in_flight.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora::service {

struct AnalysisRunContext {
    ServiceEndpoint endpoint;
    DbState& db;
    WallClock wall_clock;  // for generated_at and submitted_at
    PollTiming timing;     // for the deadline and the pauses
    AnalysisRunsInFlight& runs;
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
