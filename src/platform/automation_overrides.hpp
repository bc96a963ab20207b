// What an automation run (the end-to-end tests) may point elsewhere: the
// identity provider and its certificate authority, the OAuth client, the
// analysis service, the program that stands in for the browser during a
// sign-in, and the time limit of token requests. Read from the environment only when "--automation" is given; a
// normal run never looks at these variables.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "host/app_handle.hpp"

namespace pelmora::platform {

struct AutomationOverrides {
    std::optional<std::string> identity_provider_domain;   // PELMORA_AUTOMATION_IDENTITY_PROVIDER (host:port)
    std::optional<std::string> identity_provider_ca_file;  // PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE
    std::optional<std::string> oauth_client_id;            // PELMORA_AUTOMATION_OAUTH_CLIENT_ID
    std::optional<std::string> analysis_service_base_url;  // PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL
    std::optional<std::string> url_opener;                 // PELMORA_AUTOMATION_URL_OPENER (a program)
    // PELMORA_AUTOMATION_TOKEN_REQUEST_LIMIT_MS: a shorter limit on each token
    // request (and its connection), so a test of a stalled provider ends soon.
    std::optional<std::chrono::milliseconds> token_request_limit;
};

// The variables that are set and not empty.
AutomationOverrides read_automation_overrides();

// Replaces the build settings and the sign-in's URL opener where an override is set.
void apply_automation_overrides(const AutomationOverrides& overrides, AppHandle& app);

}  // namespace pelmora::platform
