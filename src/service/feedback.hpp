// The writer's free-text feedback to the service's operators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "service/service_endpoint.hpp"

namespace pelmora::service {

inline constexpr size_t kMaxFeedbackCharacters = 2000;
inline constexpr const char* kFeedbackAppVersion = "0.1.0";

// Empty after trimming, or more than 2000 characters (Unicode scalar values,
// counted untrimmed): the fixed texts. Checked before anything else.
Expected<void> check_feedback_body(const std::string& body);

// The name of the system this build runs on, as the feedback reports it.
const char* operating_system_name();

// {"body":…,"app_version":…,"os":…,"manuscript_count":…}, compact.
std::string write_feedback_request(const std::string& body, int64_t manuscript_count);

// POST /v1/feedback, no overall time limit. Status 429 is "rate_limited";
// the reply body of a success is not read.
Expected<void> send_feedback(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                             const std::string& request_json);

}  // namespace pelmora::service
