#include "service/analysis_job.hpp"

#include <fmt/format.h>

#include "common/percent_encoding.hpp"
#include "service/analysis_backend_response_reader.hpp"
#include "service/reply_json.hpp"
#include "service/service_failures.hpp"

namespace pelmora::service {
namespace {

using namespace std::chrono_literals;

constexpr long kNotFound = 404;
constexpr long kServiceUnavailable = 503;

Error run_failure(std::string text) { return make_error(std::move(text), ErrorKind::Network); }
Error job_ended(std::string text) { return make_error(std::move(text), ErrorKind::JobEnded); }

// Reads the "result" member of a 2xx reply; `missing_text` when it is absent.
Expected<AnalysisBackendResponse> read_result_member(const Json& document, const char* missing_text) {
    const Json* result = find_member(document, "result");
    if (result == nullptr) return run_failure(missing_text);
    return read_analysis_backend_response(*result);
}

Expected<AnalysisBackendResponse> recover_result(ServiceClient& client, const AnalysisJobRequest& job,
                                                 const PollTiming& timing) {
    if (!job.version_hash) return job_ended("analysis job not found and no version hash to recover from");
    std::string path = fmt::format("/v1/analysis/result?version_hash={}&type={}", percent_encode(*job.version_hash),
                                   percent_encode(job.analysis_type));
    auto reply = client.send(ServiceRequest{HttpMethod::Get, path, std::nullopt, timing.request_limit, job.access_token});
    if (!reply) return run_failure(fmt::format("fallback result fetch failed: {}", reply.error().message));
    if (reply->status == kNotFound) return job_ended("analysis result expired; please run again");
    if (!is_success_status(reply->status)) return run_failure(fmt::format("fallback result fetch error {}", reply->status));
    auto document = decode_reply_json(*reply);
    if (!document) return document.error();
    return read_result_member(*document, "missing result in fallback response");
}

// One poll, sent up to three times when no reply status arrives.
Expected<ServiceReply> send_poll(ServiceClient& client, const ServiceRequest& poll, const PollTiming& timing) {
    for (int attempt = 1;; ++attempt) {
        auto reply = client.send(poll);
        if (reply) return reply;
        if (attempt == kPollSendAttempts) {
            return run_failure(fmt::format("poll error after {} attempts: {}", kPollSendAttempts, reply.error().message));
        }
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

Expected<std::string> submit_analysis_job(ServiceClient& client, const AnalysisJobRequest& job) {
    ServiceRequest request{HttpMethod::Post, job.submission_path, job.payload_json, 30s, job.access_token};
    auto document = send_for_json(client, request);
    if (!document) return document.error();
    const Json* job_id = find_member(*document, "job_id");
    if (job_id != nullptr && job_id->is_string()) return job_id->get<std::string>();
    return run_failure("missing job_id in response");
}

Expected<AnalysisBackendResponse> await_analysis_result(ServiceClient& client, const std::string& job_id,
                                                        const AnalysisJobRequest& job, const PollTiming& timing) {
    const MonotonicInstant deadline = timing.now() + kJobDeadline;
    // The id comes from the service: encoded as one segment, it cannot
    // reach another path.
    const ServiceRequest poll{HttpMethod::Get, "/v1/analysis/job/" + percent_encode_path_segment(job_id),
                              std::nullopt, timing.request_limit, job.access_token};

    while (true) {
        // Checked only as a cycle starts: a poll that began in time runs to
        // its end, retries included.
        if (timing.now() > deadline) return run_failure("analysis timed out after 10 minutes");
        timing.sleep(kPollInterval);
        auto reply = send_poll(client, poll, timing);
        if (!reply) return reply.error();
        if (reply->status == kNotFound) return recover_result(client, job, timing);
        if (reply->status == kServiceUnavailable) {
            return job_ended(fmt::format("analysis failed: {}", refusal_body_text(*reply)));
        }
        if (!is_success_status(reply->status)) {
            return run_failure(fmt::format("poll error {}: {}", reply->status, refusal_body_text(*reply)));
        }
        auto document = decode_reply_json(*reply);
        if (!document) return document.error();
        const Json* status = find_member(*document, "status");
        if (status && *status == "pending") continue;
        if (status && *status == "complete") {
            if (auto named = check_job_named(*document, job_id); !named) return named.error();
            return read_result_member(*document, "missing result in complete response");
        }
        return run_failure(fmt::format("unexpected poll response: {}", write_json(*document)));
    }
}

}  // namespace pelmora::service
