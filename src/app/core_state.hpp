// Everything the commands share for the life of the process: the two managed
// states, the platform services, and the threads the commands run on.
#pragma once

#include <chrono>
#include <memory>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "host/runtime.hpp"
#include "service/analysis_runs_in_flight.hpp"
#include "service/submissions_in_flight.hpp"

namespace pelmora {

struct CoreState {
    DbState db;
    auth::AuthStateWrapper auth;
    AppHandle app;
    service::AnalysisRunsInFlight analysis_runs;
    service::SubmissionsInFlight analysis_submissions;
    RuntimePtr runtime;

    // Closes a sign-in listener first: it hands its callback to the runtime,
    // which must still be there.
    ~CoreState();
};

// How long quitting waits for an analysis submission on its way, so that
// the job the service is charging for is kept: a submission is allowed 30 s,
// but one whose reply is later than this is recovered by the next run.
inline constexpr std::chrono::seconds kQuitWaitForSubmissions{5};

// Waits, at most kQuitWaitForSubmissions, until no analysis submission is on
// its way; whether none is. Every way of quitting goes through it.
bool wait_for_submissions_before_quit(CoreState& core);

// The start-up steps that need no window: the data directory, the store and
// its schema, then the two states (the session empty). Fails with the file
// system's or SQLite's text; nothing is registered then.
Expected<std::unique_ptr<CoreState>> setup_core(AppHandle app);

}  // namespace pelmora
