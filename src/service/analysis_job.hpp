// One analysis job on the service: submit the request (with its reservation's
// idempotency key), then poll every 3 s until the job is complete (at most
// 10 minutes a run, on a monotonic clock), and fetch the result through the
// recovery endpoint when the service has forgotten the job. Submitting,
// recovering and waiting are apart, so that a kept job or a reservation can
// be taken up again by a later run.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/monotonic_clock.hpp"
#include "service/analysis_backend_response.hpp"
#include "service/service_client.hpp"

namespace pelmora::service {

inline constexpr std::chrono::milliseconds kPollInterval{3'000};
inline constexpr std::chrono::milliseconds kPollRetryPause{5'000};
inline constexpr std::chrono::seconds kJobDeadline{600};
inline constexpr std::chrono::milliseconds kPollTimeLimit{10'000};
inline constexpr int kPollSendAttempts = 3;

struct PollTiming {
    MonotonicClock now;
    Sleeper sleep;
    // Of each poll and of the recovery.
    std::chrono::milliseconds request_limit = kPollTimeLimit;
};

struct AnalysisJobRequest {
    std::string submission_path;  // by analysis type
    std::string payload_json;     // the reservation's body
    std::string idempotency_key;  // the reservation's key
    std::optional<std::string> access_token;
    std::optional<std::string> version_hash;  // for the recovery; none: no recovery
    std::string analysis_type;
};

// How a submission ended: the job's id, or the failure and whether the
// service may have made (and charged) the job all the same.
struct Submission {
    std::optional<std::string> job_id;
    Error failure;
    // False only when the service surely made no job: no connection was
    // opened, or it refused the submission with a status of its own. A 409
    // (a repeat while the first is still being handled) and a gateway's 502
    // or 504 (the service behind it may have taken the job) are no refusal.
    bool job_may_exist = false;
};

Submission submit_analysis_job(ServiceClient& client, const AnalysisJobRequest& job);

// The service's stored result of this text version and type, or none when
// it has none (404, 410). A reply that names another version or type is
// refused.
Expected<std::optional<AnalysisBackendResponse>> recover_analysis_result(ServiceClient& client,
                                                                        const AnalysisJobRequest& job,
                                                                        const PollTiming& timing);

// A job's result, and whether it came from the recovery (the service's
// stored result of the text version and type, which need not be this job's)
// rather than from the job's own poll.
struct AwaitedResult {
    AnalysisBackendResponse result;
    bool recovered = false;
};

// Waits for the job `job_id` to its result on `client`, which serves every
// poll and the recovery. `job_deadline` is when a job still pending is
// given up. A failure of kind JobEnded carries its final text and means the
// job will never give a result: the service failed it (503), no longer has
// it nor its result, or it passed its deadline. Any other failure (a send, a
// status such as 500, the run's 10 minutes, a body that cannot be read)
// leaves the job to be waited for again.
Expected<AwaitedResult> await_analysis_result(ServiceClient& client, const std::string& job_id,
                                              const AnalysisJobRequest& job, const PollTiming& timing,
                                              MonotonicInstant job_deadline);

}  // namespace pelmora::service
