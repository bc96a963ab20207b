// The whole analysis run: the stored analysis when one exists for this text
// version and type, otherwise credit check, job, and a new stored row.
//
// The database lock is held twice, to read (manuscript, stored analysis,
// request) and to insert the result, and never across the credit check, a
// request or a pause.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/rfc3339_clock.hpp"
#include "db/db_state.hpp"
#include "models/records.hpp"
#include "service/analysis_job.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora {

struct AnalysisRunContext {
    ServiceEndpoint endpoint;
    DbState& db;
    WallClock wall_clock;  // for generated_at
    PollTiming timing;     // for the deadline and the pauses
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

}  // namespace pelmora
