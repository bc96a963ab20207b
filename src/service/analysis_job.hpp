// One analysis job on the service: submit the request, poll every 3 s until
// the job is complete (at most 10 minutes, on a monotonic clock), and fetch
// the result through the recovery endpoint when the service has forgotten
// the job.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/monotonic_clock.hpp"
#include "service/analysis_backend_response.hpp"
#include "service/service_client.hpp"

namespace pelmora {

inline constexpr std::chrono::milliseconds kPollInterval{3'000};
inline constexpr std::chrono::milliseconds kPollRetryPause{5'000};
inline constexpr std::chrono::seconds kJobDeadline{600};
inline constexpr int kPollSendAttempts = 3;

struct PollTiming {
    MonotonicClock now;
    Sleeper sleep;
};

struct AnalysisJobRequest {
    std::string submission_path;  // by analysis type
    std::string payload_json;
    std::optional<std::string> access_token;
    std::optional<std::string> version_hash;  // for the recovery; none: no recovery
    std::string analysis_type;
};

// Runs the job to its result on `client`, which serves the submission, every
// poll and the recovery. Every failure is the run's final error text.
Expected<AnalysisBackendResponse> obtain_analysis_result(ServiceClient& client, const AnalysisJobRequest& job,
                                                         const PollTiming& timing);

}  // namespace pelmora
