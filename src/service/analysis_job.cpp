#include "service/analysis_job.hpp"

#include <fmt/format.h>

#include "common/percent_encoding.hpp"
#include "service/analysis_backend_response_reader.hpp"
#include "service/kept_job_failures.hpp"
#include "service/reply_json.hpp"
#include "service/service_failures.hpp"

namespace pelmora::service {
namespace {

using namespace std::chrono_literals;

constexpr long kNotFound = 404;
constexpr long kConflict = 409;
constexpr long kGone = 410;
constexpr long kBadGateway = 502;
constexpr long kServiceUnavailable = 503;
constexpr long kGatewayTimeout = 504;

Error run_failure(std::string text) { return make_error(std::move(text), ErrorKind::Network); }

bool says_gone(long status) { return status == kNotFound || status == kGone; }

// A refusal after which the service may hold the submitted job all the same.
bool job_may_exist_after(long status) {
    return status == kConflict || status == kBadGateway || status == kGatewayTimeout;
}

// Reads the "result" member of a 2xx reply; `missing_text` when it is absent.
Expected<AnalysisBackendResponse> read_result_member(const Json& document, const char* missing_text) {
    const Json* result = find_member(document, "result");
    if (result == nullptr) return run_failure(missing_text);
    return read_analysis_backend_response(*result);
}

// A recovery reply that names the version or the type it answers must name
// this run's: another manuscript's report is never stored as this one's.
Expected<void> check_recovery_named(const Json& document, const AnalysisJobRequest& job) {
    const Json* version = find_member(document, "version_hash");
    const Json* type = find_member(document, "type");
    const bool version_matches = version == nullptr || *version == *job.version_hash;
    const bool type_matches = type == nullptr || *type == job.analysis_type;
    if (version_matches && type_matches) return {};
    return run_failure(fmt::format("the recovered result is of version {} and type {}, not of version {} and type {}",
                                   version ? write_json(*version) : "(none)", type ? write_json(*type) : "(none)",
                                   write_json(Json(*job.version_hash)), write_json(Json(job.analysis_type))));
}

// The recovery's reply: the result, none when the service has none, or the
// failure. `gone` is the reply that said there is none.
struct Recovery {
    std::optional<AnalysisBackendResponse> result;
    std::optional<ServiceReply> gone;
};

Expected<Recovery> send_recovery(ServiceClient& client, const AnalysisJobRequest& job, const PollTiming& timing) {
    std::string path = fmt::format("/v1/analysis/result?version_hash={}&type={}", percent_encode(*job.version_hash),
                                   percent_encode(job.analysis_type));
    auto reply = client.send(
        ServiceRequest{HttpMethod::Get, path, std::nullopt, timing.request_limit, job.access_token, std::nullopt});
    if (!reply) return backend_unreachable(reply.error().message);
    if (says_gone(reply->status)) return Recovery{std::nullopt, std::move(*reply)};
    if (!is_success_status(reply->status)) return backend_error(*reply);
    auto document = decode_reply_json(*reply);
    if (!document) return document.error();
    if (auto named = check_recovery_named(*document, job); !named) return named.error();
    auto result = read_result_member(*document, "missing result in fallback response");
    if (!result) return result.error();
    return Recovery{std::move(*result), std::nullopt};
}

// The job is unknown to the service: its result may still be stored there.
Expected<AwaitedResult> recover_lost_job(ServiceClient& client, const AnalysisJobRequest& job,
                                         const PollTiming& timing) {
    if (!job.version_hash) return analysis_lost_gone("analysis job not found and no version hash to recover from");
    auto recovery = send_recovery(client, job, timing);
    if (!recovery) return recovery.error();
    if (recovery->gone) return analysis_lost_gone(backend_error(*recovery->gone).message);
    return AwaitedResult{std::move(*recovery->result), true};
}

// One poll, sent up to three times when no reply status arrives.
Expected<ServiceReply> send_poll(ServiceClient& client, const ServiceRequest& poll, const PollTiming& timing) {
    for (int attempt = 1;; ++attempt) {
        auto reply = client.send(poll);
        if (reply) return reply;
        if (attempt == kPollSendAttempts) return backend_unreachable(reply.error().message);
        timing.sleep(kPollRetryPause);
    }
}

// A completed reply must be the polled job's own: a result that names
// another job is not this run's, whatever it holds.
Expected<void> check_job_named(const Json& document, const std::string& job_id) {
    const Json* named = find_member(document, "job_id");
    if (named == nullptr || (named->is_string() && named->get<std::string>() == job_id)) return {};
    return run_failure(fmt::format("poll response for job {} names another job: {}", job_id, write_json(*named)));
}

}  // namespace

Submission submit_analysis_job(ServiceClient& client, const AnalysisJobRequest& job) {
    ServiceRequest request{HttpMethod::Post, job.submission_path, job.payload_json, 30s, job.access_token,
                           job.idempotency_key};
    auto reply = client.send(request);
    if (!reply) {
        return Submission{std::nullopt, backend_unreachable(reply.error().message),
                          reply.error().kind != ErrorKind::NotSent};
    }
    if (!is_success_status(reply->status)) {
        return Submission{std::nullopt, backend_error(*reply), job_may_exist_after(reply->status)};
    }
    // Accepted: the job exists, whatever the body says.
    auto document = decode_reply_json(*reply);
    if (!document) return Submission{std::nullopt, document.error(), true};
    const Json* job_id = find_member(*document, "job_id");
    if (job_id != nullptr && job_id->is_string()) return Submission{job_id->get<std::string>(), {}, true};
    return Submission{std::nullopt, run_failure("missing job_id in response"), true};
}

Expected<std::optional<AnalysisBackendResponse>> recover_analysis_result(ServiceClient& client,
                                                                        const AnalysisJobRequest& job,
                                                                        const PollTiming& timing) {
    auto recovery = send_recovery(client, job, timing);
    if (!recovery) return recovery.error();
    return std::move(recovery->result);
}

Expected<AwaitedResult> await_analysis_result(ServiceClient& client, const std::string& job_id,
                                              const AnalysisJobRequest& job, const PollTiming& timing,
                                              MonotonicInstant job_deadline) {
    const MonotonicInstant deadline = timing.now() + kJobDeadline;
    // The id comes from the service: encoded as one segment, it cannot
    // reach another path.
    const ServiceRequest poll{HttpMethod::Get, "/v1/analysis/job/" + percent_encode_path_segment(job_id),
                              std::nullopt, timing.request_limit, job.access_token, std::nullopt};

    while (true) {
        // Checked only as a cycle starts: a poll that began in time runs to
        // its end, retries included.
        if (timing.now() > deadline) return run_failure("analysis timed out after 10 minutes");
        timing.sleep(kPollInterval);
        auto reply = send_poll(client, poll, timing);
        if (!reply) return reply.error();
        if (reply->status == kNotFound) return recover_lost_job(client, job, timing);
        if (reply->status == kGone) return analysis_lost_gone(backend_error(*reply).message);
        if (reply->status == kServiceUnavailable) {
            return make_error(fmt::format("analysis failed: {}", refusal_body_text(*reply)), ErrorKind::JobEnded);
        }
        if (!is_success_status(reply->status)) return backend_error(*reply);
        auto document = decode_reply_json(*reply);
        if (!document) return document.error();
        const Json* status = find_member(*document, "status");
        if (status && *status == "pending") {
            if (timing.now() > job_deadline) {
                return analysis_lost_expired(fmt::format("job {} was still pending {} hours after its submission",
                                                         job_id, kKeptJobDeadline.count()));
            }
            continue;
        }
        if (status && *status == "complete") {
            if (auto named = check_job_named(*document, job_id); !named) return named.error();
            auto result = read_result_member(*document, "missing result in complete response");
            if (!result) return result.error();
            return AwaitedResult{std::move(*result), false};
        }
        return run_failure(fmt::format("unexpected poll response: {}", write_json(*document)));
    }
}

}  // namespace pelmora::service
