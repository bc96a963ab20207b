// The asynchronous commands that reach the analysis service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "models/records.hpp"
#include "service/analysis_runs_in_flight.hpp"
#include "service/submissions_in_flight.hpp"

namespace pelmora {

using OptionalText = std::optional<std::string>;

// `replace`: a re-run that answers no stored analysis and, on success, leaves
// only its own row of that manuscript and type. A run of a manuscript and
// type already under way in `runs` answers with that run's outcome; its
// submission is counted in `submissions` while it is on its way.
Expected<AnalysisCache> run_analysis(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                     service::AnalysisRunsInFlight& runs, service::SubmissionsInFlight& submissions,
                                     const std::string& manuscript_id,
                                     const OptionalText& access_token, const OptionalText& analysis_type,
                                     bool replace = false);
// The signed-in writer's kept analysis jobs (submitted, result not stored).
Expected<std::vector<AnalysisJob>> get_analysis_jobs(DbState& db, auth::AuthStateWrapper& auth);
Expected<void> submit_feedback(const AppHandle& app, DbState& db, const std::string& body,
                               const OptionalText& access_token);
Expected<int64_t> get_credit_balance(const AppHandle& app, const OptionalText& access_token,
                                     const OptionalText& email);
Expected<std::string> create_checkout_session(const AppHandle& app, const OptionalText& access_token,
                                              const std::string& package_id);
Expected<int64_t> verify_pending_characters(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                            const std::string& manuscript_id, const OptionalText& access_token);

}  // namespace pelmora
