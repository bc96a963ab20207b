#include "service/analysis_run.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "common/error_texts.hpp"
#include "common/uuid.hpp"
#include "db/statement.hpp"
#include "service/analysis_cache_store.hpp"
#include "service/analysis_reservations.hpp"
#include "service/analysis_run_step.hpp"
#include "service/analysis_type.hpp"
#include "service/credit_operations.hpp"
#include "service/kept_analysis_jobs.hpp"
#include "service/kept_job_failures.hpp"
#include "service/reservation_owner.hpp"

namespace pelmora::service {
namespace {

// Decides the run's next step: from a consistent read of the store, and,
// for a step that must write, once more inside a write transaction, with
// the run's owner name (taken then, and kept for the rest of the run).
Expected<RunStep> decide(const AnalysisRunContext& context, RunStepInput& input,
                         std::optional<ReservationOwner>& owner) {
    auto guard = context.db.connection.lock();
    if (!guard) return guard.error();
    sqlite3* connection = (*guard)->get();
    input.now = context.wall_clock();
    input.owner.reset();
    {
        auto reading = Transaction::begin(connection);
        if (!reading) return reading.error();
        auto step = next_run_step(connection, input);
        if (!step || step->kind != RunStepKind::NeedsWrite) return step;
    }
    // The lock on the owner's file comes before the reservation it owns is
    // written, so that nobody sees the reservation without a live owner.
    if (!owner) {
        auto taken = ReservationOwner::take(context.data_dir);
        if (!taken) return data_folder_unwritable(taken.error());
        owner.emplace(std::move(*taken));
    }
    input.owner = owner->name();
    auto writing = Transaction::begin_immediate(connection);
    if (!writing) return writing.error();
    auto step = next_run_step(connection, input);
    if (!step) return step;
    if (auto committed = writing->commit(); !committed) return committed.error();
    return step;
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

// Runs `change` on the store under its lock.
template <typename Change>
Expected<void> with_store(DbState& db, Change change) {
    auto guard = db.connection.lock();
    if (!guard) return guard.error();
    return change((*guard)->get());
}

// Keeping a job's id must not fail because another process holds the store
// for a moment: it is tried again, with pauses that double. When it still
// fails, the reservation it was submitted under stays in the store, and a
// later run recovers the job from it with no second charge. The answer is
// the job's stored row when a run that took the reservation over has stored
// its result already.
std::optional<AnalysisCache> keep_with_retries(const AnalysisRunContext& context, const AnalysisJob& job,
                                               const std::string& key) {
    std::chrono::milliseconds pause = kKeepRetryFirstPause;
    for (int attempt = 1;; ++attempt) {
        std::optional<AnalysisCache> stored;
        auto kept = with_store(context.db, [&](sqlite3* connection) -> Expected<void> {
            auto keeping = keep_reserved_job(connection, job, key);
            if (!keeping) return keeping.error();
            stored = std::move(*keeping);
            return {};
        });
        if (kept) return stored;
        if (attempt == kKeepAttempts) {
            std::fprintf(stderr,
                         "Failed to keep analysis job %s after %d attempts: %s; its reservation stays, so a later "
                         "run recovers the job\n",
                         job.job_id.c_str(), kKeepAttempts, kept.error().message.c_str());
            return std::nullopt;
        }
        context.timing.sleep(pause);
        pause *= 2;
    }
}

// When a kept job still pending is given up, on the run's monotonic clock.
MonotonicInstant job_deadline(const AnalysisRunContext& context, const AnalysisJob& job) {
    const auto submitted = parse_rfc3339(job.submitted_at);
    const auto left = submitted ? *submitted + kKeptJobDeadline - context.wall_clock()
                                : std::chrono::duration_cast<SystemTime::duration>(kKeptJobDeadline);
    return context.timing.now() + std::chrono::duration_cast<MonotonicInstant::duration>(left);
}

AnalysisJobRequest job_request(const AnalysisType& type, const AnalysisRunArguments& arguments,
                               const std::optional<std::string>& version_hash) {
    return AnalysisJobRequest{type.submission_path, {}, {}, arguments.access_token, version_hash, type.name};
}

// Where a result goes: the manuscript of its job (another of the writer's
// manuscripts, for a run of the same text that joined its job), and what it
// stands for.
struct StoreTarget {
    std::string manuscript_id;
    std::optional<std::string> version_hash;
    bool replace = false;
    ResultSource source;
};

bool is_manuscript_deleted(const Error& failure) {
    return failure.message.starts_with(kAnalysisLostDeletedPrefix);
}

Expected<AnalysisCache> store_once(const AnalysisRunContext& context, const AnalysisType& type,
                                   const StoreTarget& target, const AnalysisBackendResponse& result) {
    AnalysisCache analysis = make_stored_analysis(new_uuid_v4(), target.manuscript_id, target.version_hash, result,
                                                  format_rfc3339_utc(context.wall_clock()), type.cost_in_credits,
                                                  type.name);
    auto guard = context.db.connection.lock();
    if (!guard) return analysis_kept(guard.error());
    auto stored = store_job_result((*guard)->get(), analysis, target.replace, target.source);
    if (!stored && stored.error().kind != ErrorKind::JobEnded) return analysis_kept(stored.error());
    return stored;
}

Expected<AnalysisCache> store_result(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                     const AnalysisType& type, const StoreTarget& target,
                                     const AnalysisBackendResponse& result) {
    auto stored = store_once(context, type, target, result);
    // The other manuscript whose job this run joined was deleted meanwhile:
    // the result, paid for, is this manuscript's.
    if (!stored && is_manuscript_deleted(stored.error()) && target.manuscript_id != arguments.manuscript_id) {
        return store_once(context, type, StoreTarget{arguments.manuscript_id, target.version_hash, false, {}}, result);
    }
    return stored;
}

// A re-run's result must be its own job's: the service's stored result of
// the text, recovered when the job is unknown, may be the earlier report.
Expected<void> check_not_earlier_report(const AnalysisRunContext& context, const AnalysisType& type,
                                        const StoreTarget& target, const AnalysisBackendResponse& result) {
    AnalysisCache recovered = make_stored_analysis("", target.manuscript_id, target.version_hash, result, "",
                                                   type.cost_in_credits, type.name);
    auto guard = context.db.connection.lock();
    if (!guard) return analysis_kept(guard.error());
    auto earlier = matches_stored_analysis((*guard)->get(), recovered);
    if (!earlier) return analysis_kept(earlier.error());
    if (!*earlier) return {};
    return analysis_lost_gone(
        "the service no longer knows the re-run's job, and its stored result of this text is the earlier report");
}

void forget(const AnalysisRunContext& context, const AnalysisJob& job,
            const std::optional<std::string>& idempotency_key) {
    auto forgotten = with_store(context.db, [&](sqlite3* connection) {
        return forget_job(connection, job, idempotency_key);
    });
    if (!forgotten) {
        std::fprintf(stderr, "Failed to forget analysis job %s: %s\n", job.job_id.c_str(),
                     forgotten.error().message.c_str());
    }
}

Expected<AnalysisCache> await_and_store(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                        const AnalysisType& type, ServiceClient& client,
                                        const AnalysisJobRequest& request, const AnalysisJob& job,
                                        const std::optional<std::string>& idempotency_key) {
    const bool own = job.manuscript_id == arguments.manuscript_id;
    StoreTarget target{job.manuscript_id, job.version_hash, job.replaces || (own && arguments.replace),
                       ResultSource{job, idempotency_key}};
    auto awaited = await_analysis_result(client, job.job_id, request, context.timing, job_deadline(context, job));
    if (awaited && awaited->recovered && target.replace) {
        if (auto checked = check_not_earlier_report(context, type, target, awaited->result); !checked) {
            awaited = checked.error();
        }
    }
    if (!awaited) {
        if (awaited.error().kind != ErrorKind::JobEnded) return analysis_kept(awaited.error());
        forget(context, job, idempotency_key);
        return awaited.error();
    }
    return store_result(context, arguments, type, target, awaited->result);
}

// Submits the reservation's request under its key, keeps the job's id, and
// waits for the result. Quitting waits while the submission is on its way.
Expected<AnalysisCache> submit_reserved(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                        const AnalysisType& type, ServiceClient& client, AnalysisJobRequest request,
                                        const AnalysisReservation& reservation) {
    request.payload_json = reservation.request_json;
    request.idempotency_key = reservation.idempotency_key;
    std::optional<AnalysisJob> job;
    {
        SubmissionsInFlight::Mark on_its_way(context.submissions);
        Submission submission = submit_analysis_job(client, request);
        if (!submission.job_id) {
            // The reservation stays while the service may hold the job: the
            // next run repeats the submission under the same key.
            if (submission.job_may_exist) return analysis_kept(submission.failure);
            auto dropped = with_store(context.db, [&](sqlite3* connection) {
                return drop_reservation(connection, reservation.idempotency_key);
            });
            if (!dropped) {
                std::fprintf(stderr, "Failed to end the reservation of a refused analysis submission: %s\n",
                             dropped.error().message.c_str());
            }
            return submission.failure;
        }
        job = AnalysisJob{reservation.manuscript_id, reservation.version_hash, reservation.analysis_type,
                          std::move(*submission.job_id),  reservation.replaces,    reservation.reserved_at};
        if (auto stored = keep_with_retries(context, *job, reservation.idempotency_key)) return std::move(*stored);
    }
    return await_and_store(context, arguments, type, client, request, *job, reservation.idempotency_key);
}

// A reservation whose run ended without the job's id: the service may have
// the job, and even its result. The result is recovered first; only when
// the service has none is the submission repeated, under the same key. A
// re-run's reservation is settled by its own job alone: the submission is
// repeated at once, since the stored result of the text may be the earlier
// report.
Expected<AnalysisCache> settle_reservation(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                           const AnalysisType& type, const AnalysisReservation& reservation) {
    ServiceClient client(context.endpoint);
    AnalysisJobRequest request = job_request(type, arguments, reservation.version_hash);
    if (reservation.version_hash && !reservation.replaces) {
        auto recovered = recover_analysis_result(client, request, context.timing);
        if (!recovered) return analysis_kept(recovered.error());
        if (*recovered) {
            const bool own = reservation.manuscript_id == arguments.manuscript_id;
            StoreTarget target{reservation.manuscript_id, reservation.version_hash, own && arguments.replace,
                               ResultSource{std::nullopt, reservation.idempotency_key}};
            return store_result(context, arguments, type, target, **recovered);
        }
    }
    return submit_reserved(context, arguments, type, client, std::move(request), reservation);
}

Expected<AnalysisCache> run_alone(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                  const AnalysisType& type) {
    RunStepInput input{arguments.user_sub, arguments.manuscript_id, type, arguments.replace, false,
                       context.data_dir,   {},                      {}};
    // Lives until the run ends: the mark that it is settling its reservation.
    std::optional<ReservationOwner> owner;
    // The run's answer once a job or reservation is settled, or none when it
    // was another of the writer's manuscripts' (the same text) and its result
    // is stored there: deciding again then copies it.
    auto answer_of = [&](Expected<AnalysisCache> settled) -> std::optional<Expected<AnalysisCache>> {
        if (settled && settled->manuscript_id != arguments.manuscript_id) return std::nullopt;
        return settled;
    };
    while (true) {
        auto step = decide(context, input, owner);
        if (!step) return step.error();
        switch (step->kind) {
            case RunStepKind::Answer:
                return std::move(*step->answer);
            case RunStepKind::AwaitJob: {
                // A kept job was paid for when it was submitted: it is waited
                // for again, with no credit check and no second submission.
                ServiceClient client(context.endpoint);
                auto settled = await_and_store(context, arguments, type, client,
                                               job_request(type, arguments, step->job->version_hash), *step->job,
                                               std::nullopt);
                if (auto answer = answer_of(std::move(settled))) return std::move(*answer);
                break;
            }
            case RunStepKind::WaitForOwner:
                context.timing.sleep(kReservationCheckInterval);
                break;
            case RunStepKind::CheckCredits: {
                auto credits = check_credits(context.endpoint, arguments.access_token, type.cost_in_credits);
                if (!credits) return credits.error();
                input.credits_checked = true;
                break;
            }
            case RunStepKind::Settle: {
                if (!is_reservation_owner_alive(context.data_dir, *step->previous_owner)) {
                    remove_owner_file(context.data_dir, *step->previous_owner);
                }
                auto settled = settle_reservation(context, arguments, type, *step->reservation);
                if (auto answer = answer_of(std::move(settled))) return std::move(*answer);
                break;
            }
            case RunStepKind::Submit: {
                ServiceClient client(context.endpoint);
                return submit_reserved(context, arguments, type, client,
                                       job_request(type, arguments, step->version_hash), *step->reservation);
            }
            case RunStepKind::NeedsWrite:
                return make_error("the analysis run could not decide its next step");
        }
    }
}

}  // namespace

Expected<AnalysisCache> run_analysis_job(const AnalysisRunContext& context, const AnalysisRunArguments& arguments) {
    const AnalysisType type = reduce_analysis_type(arguments.analysis_type);
    return context.runs.join_or_run(analysis_run_key(arguments.user_sub, arguments.manuscript_id, type.name),
                                    [&] { return run_alone(context, arguments, type); });
}

}  // namespace pelmora::service
