// One analysis job on the service: submit the request, then poll every 3 s
// until the job is complete (at most 10 minutes, on a monotonic clock), and
// fetch the result through the recovery endpoint when the service has
// forgotten the job. Submitting and waiting are apart, so that a job whose
// id was kept can be waited for again by a later run.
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
    std::string payload_json;     // empty when only waiting for a kept job
    std::optional<std::string> access_token;
    std::optional<std::string> version_hash;  // for the recovery; none: no recovery
    std::string analysis_type;
};

// Submits the job on `client`; its id, or the submission's failure text.
Expected<std::string> submit_analysis_job(ServiceClient& client, const AnalysisJobRequest& job);

// Waits for the job `job_id` to its result on `client`, which serves every
// poll and the recovery. Every failure is the run's final error text; its
// kind is JobEnded when the service failed the job (503) or no longer has
// it nor its result, so that waiting again is pointless. Any other failure
// (a send, a status such as 500, the deadline, a body that cannot be read)
// leaves the job to be waited for again.
Expected<AnalysisBackendResponse> await_analysis_result(ServiceClient& client, const std::string& job_id,
                                                        const AnalysisJobRequest& job, const PollTiming& timing);

}  // namespace pelmora::service
