/*
 * Carries requests from the interface to the analysis service and brings the results back, joining
 * the sign-in state, the local store and the service calls. Commands that work on a writer's rows
 * settle the account first and stop with its error when there is none. Where a command here takes
 * the database lock itself and also calls the service, it copies what it needs inside a short
 * block, releases the lock, and only then sends. The service functions do the actual work; errors
 * travel back through Expected.
 */
#include "commands/service_commands.hpp"

#include <cstdio>

#include "db/statement.hpp"
#include "service/analysis_run.hpp"
#include "service/credit_operations.hpp"
#include "service/feedback.hpp"
#include "service/kept_analysis_jobs.hpp"
#include "service/name_verification.hpp"
#include "service/pending_characters.hpp"

namespace pelmora {
namespace {

// Built anew for each call from the settings, so the service functions get the address as an
// argument.
service::ServiceEndpoint endpoint_of(const AppHandle& app) {
    service::ServiceEndpoint endpoint;
    endpoint.base_url = app.settings.analysis_service_base_url;
    return endpoint;
}

// Every manuscript in the store, whoever owns it; 0 when it cannot be read.
int64_t count_manuscripts(sqlite3* connection) {
    auto statement = Statement::prepare(connection, "SELECT COUNT(*) FROM manuscripts");
    if (!statement) return 0;
    auto stepped = statement->step();
    // COUNT(*) yields one row even for an empty table, so 0 can mean either no manuscripts or a
    // failed read.
    if (!stepped || *stepped != StepResult::Row || statement->column_kind(0) != ColumnKind::Integer) return 0;
    return statement->column_int64(0);
}

}  // namespace

Expected<AnalysisCache> run_analysis(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                     service::AnalysisRunsInFlight& runs, service::SubmissionsInFlight& submissions,
                                     const std::string& manuscript_id, const OptionalText& access_token,
                                     const OptionalText& analysis_type, bool replace) {
    auto user_sub = auth::require_user_sub(auth);
    if (!user_sub) return user_sub.error();
    // The run is handed the database state, not a held connection: this command takes no lock
    // itself before the job starts. Clock, sleep and poll limit come from the app, so the waiting
    // follows whatever the host supplies.
    service::AnalysisRunContext context{
        endpoint_of(app), db, app.data_dir, app.clock,
        service::PollTiming{app.monotonic_clock, app.sleep, app.settings.analysis_poll_limit}, runs, submissions};
    auto run = service::run_analysis_job(
        context, service::AnalysisRunArguments{*user_sub, manuscript_id, access_token, analysis_type, replace});
    // The interface words the failure for the writer; its text as it stands
    // is kept here, for support.
    if (!run) {
        std::fprintf(stderr, "Analysis of manuscript %s failed: %s\n", manuscript_id.c_str(),
                     run.error().message.c_str());
    }
    return run;
}

Expected<std::vector<AnalysisJob>> get_analysis_jobs(DbState& db, auth::AuthStateWrapper& auth) {
    auto user_sub = auth::require_user_sub(auth);
    if (!user_sub) return user_sub.error();
    auto guard = db.connection.lock();
    if (!guard) return guard.error();
    return service::list_kept_jobs((*guard)->get(), *user_sub);
}

Expected<void> submit_feedback(const AppHandle& app, DbState& db, const std::string& body,
                               const OptionalText& access_token) {
    // Checked before the lock and the request, so a rejected text costs neither.
    auto checked = service::check_feedback_body(body);
    if (!checked) return checked.error();
    int64_t manuscript_count = 0;
    {
        // The guard ends with this block, before the request goes out. A lock that cannot be taken
        // stops the feedback, while a count that cannot be read is sent as 0.
        auto guard = db.connection.lock();
        if (!guard) return guard.error();
        manuscript_count = count_manuscripts((*guard)->get());
    }
    return service::send_feedback(endpoint_of(app), access_token, service::write_feedback_request(body, manuscript_count));
}

Expected<int64_t> get_credit_balance(const AppHandle& app, const OptionalText& access_token,
                                     const OptionalText& email) {
    // Neither the store nor the local sign-in state is consulted; the token and email go on as
    // given.
    return service::fetch_credit_balance(endpoint_of(app), access_token, email);
}

Expected<std::string> create_checkout_session(const AppHandle& app, const OptionalText& access_token,
                                              const std::string& package_id) {
    return service::start_credit_checkout(endpoint_of(app), access_token, package_id);
}

Expected<int64_t> verify_pending_characters(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                            const std::string& manuscript_id, const OptionalText& access_token) {
    auto user_sub = auth::require_user_sub(auth);
    if (!user_sub) return user_sub.error();

    // Declared outside the block so that what was read outlives the lock. Past the block it always
    // holds a value, since the failing paths return.
    std::optional<service::PendingVerification> pending;
    {
        auto guard = db.connection.lock();
        if (!guard) return guard.error();
        auto read = service::read_pending_verification((*guard)->get(), manuscript_id, *user_sub);
        if (!read) return read.error();
        pending = std::move(*read);
    }
    // With nothing pending the service is not called, and the answer is 0.
    if (pending->characters.empty()) return int64_t{0};

    std::vector<service::NameCandidate> candidates;
    candidates.reserve(pending->characters.size());
    // Keeps the order of the characters: the candidate at index 2 comes from the character at
    // index 2.
    for (const auto& character : pending->characters) candidates.push_back(character.candidate);
    auto verdicts = service::verify_names(endpoint_of(app), access_token, pending->language, candidates);
    if (!verdicts) return verdicts.error();

    // A second, separate hold of the lock. The characters passed on are the ones read in the first
    // hold, and other commands may have used the store while the service was answering.
    auto guard = db.connection.lock();
    if (!guard) return guard.error();
    return service::apply_name_verdicts((*guard)->get(), pending->characters, *verdicts);
}

}  // namespace pelmora
