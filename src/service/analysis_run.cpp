#include "service/analysis_run.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "common/error_texts.hpp"
#include "common/uuid.hpp"
#include "service/analysis_cache_store.hpp"
#include "service/analysis_request_assembly.hpp"
#include "service/analysis_type.hpp"
#include "service/credit_operations.hpp"
#include "service/kept_analysis_jobs.hpp"

namespace pelmora::service {
namespace {

// What the first hold of the lock yields: a stored analysis to answer with,
// a kept job to wait for, or the request of a new job.
struct PreparedRun {
    std::optional<AnalysisCache> stored;
    std::optional<AnalysisJob> kept;
    std::optional<std::string> version_hash;
    AnalysisRequestPayload payload;
};

Expected<PreparedRun> prepare_run(DbState& db, const AnalysisRunArguments& arguments, const AnalysisType& type) {
    auto guard = db.connection.lock();
    if (!guard) return guard.error();
    sqlite3* connection = (*guard)->get();

    auto row = read_analysis_manuscript_row(connection, arguments.manuscript_id, arguments.user_sub);
    if (!row) return row.error();
    auto language = require_language(*row);
    if (!language) return language.error();
    PreparedRun prepared;
    prepared.version_hash = row->version_hash;
    if (row->version_hash && !arguments.replace) {
        auto stored = find_stored_analysis(connection, arguments.manuscript_id, *row->version_hash, type.name);
        if (!stored) return stored.error();
        if (*stored) {
            prepared.stored = std::move(*stored);
            return prepared;
        }
    }
    auto kept = find_kept_job(connection, arguments.manuscript_id, row->version_hash, type.name);
    if (!kept) return kept.error();
    if (*kept) {
        prepared.kept = std::move(*kept);
        return prepared;
    }
    auto payload = assemble_analysis_request(connection, arguments.manuscript_id, *row, *language);
    if (!payload) return payload.error();
    prepared.payload = std::move(*payload);
    return prepared;
}

Expected<void> check_credits(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                             int64_t cost) {
    auto balance = fetch_credit_balance(endpoint, access_token, std::nullopt);
    if (!balance) return balance.error();
    if (*balance < cost) {
        return make_error(fmt::format(fmt::runtime(texts::kInsufficientCredits), *balance, cost));
    }
    return {};
}

// Keeping or forgetting a job that fails to reach the store must not end a
// run the writer has paid for: a job not kept is only waited for once, as
// before; a job not forgotten is asked for again and found gone again.
void change_kept_jobs(DbState& db, const AnalysisJob& job, Expected<void> (*change)(sqlite3*, const AnalysisJob&),
                      const char* what) {
    auto guard = db.connection.lock();
    Expected<void> changed = guard ? change((*guard)->get(), job) : Expected<void>(guard.error());
    if (!changed) {
        std::fprintf(stderr, "Failed to %s analysis job %s: %s\n", what, job.job_id.c_str(),
                     changed.error().message.c_str());
    }
}

// Checks the credits, submits the job and keeps it; the job, or the failure
// that ended the run before it had one.
Expected<AnalysisJob> submit_new_job(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                     const AnalysisType& type, PreparedRun& prepared, ServiceClient& client,
                                     AnalysisJobRequest& request) {
    AnalysisRequestPayload& payload = prepared.payload;
    if (payload.manuscript.narrator_name) {
        apply_narrator(*payload.manuscript.narrator_name, payload.characters, payload.scenes);
    }
    auto credits = check_credits(context.endpoint, arguments.access_token, type.cost_in_credits);
    if (!credits) return credits.error();

    request.payload_json = write_analysis_request(payload);
    auto job_id = submit_analysis_job(client, request);
    if (!job_id) return job_id.error();
    AnalysisJob job{arguments.manuscript_id, prepared.version_hash, type.name, std::move(*job_id),
                    arguments.replace, format_rfc3339_utc(context.wall_clock())};
    change_kept_jobs(context.db, job, keep_job, "keep");
    return job;
}

Expected<AnalysisCache> store_result(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                     const AnalysisType& type, const AnalysisJob& job,
                                     const AnalysisBackendResponse& result) {
    AnalysisCache analysis = make_stored_analysis(new_uuid_v4(), arguments.manuscript_id, job.version_hash, result,
                                                  format_rfc3339_utc(context.wall_clock()), type.cost_in_credits,
                                                  type.name);
    auto guard = context.db.connection.lock();
    if (!guard) return guard.error();
    auto stored = store_job_result((*guard)->get(), analysis, arguments.replace || job.replaces, job);
    if (!stored) return stored.error();
    return analysis;
}

Expected<AnalysisCache> run_alone(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                  const AnalysisType& type) {
    auto prepared = prepare_run(context.db, arguments, type);
    if (!prepared) return prepared.error();
    if (prepared->stored) return std::move(*prepared->stored);

    ServiceClient client(context.endpoint);
    AnalysisJobRequest request{type.submission_path, {}, arguments.access_token, prepared->version_hash, type.name};
    // A kept job was paid for when it was submitted: it is waited for again,
    // with no credit check and no second submission.
    std::optional<AnalysisJob> job = std::move(prepared->kept);
    if (!job) {
        auto submitted = submit_new_job(context, arguments, type, *prepared, client, request);
        if (!submitted) return submitted.error();
        job = std::move(*submitted);
    }

    auto result = await_analysis_result(client, job->job_id, request, context.timing);
    if (!result) {
        if (result.error().kind == ErrorKind::JobEnded) change_kept_jobs(context.db, *job, forget_job, "forget");
        return result.error();
    }
    return store_result(context, arguments, type, *job, *result);
}

}  // namespace

Expected<AnalysisCache> run_analysis_job(const AnalysisRunContext& context, const AnalysisRunArguments& arguments) {
    const AnalysisType type = reduce_analysis_type(arguments.analysis_type);
    return context.runs.join_or_run(analysis_run_key(arguments.user_sub, arguments.manuscript_id, type.name),
                                    [&] { return run_alone(context, arguments, type); });
}

}  // namespace pelmora::service
