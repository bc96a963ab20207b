/*
 * Reads the automation variables into optional values, then writes those that are present over the
 * app's settings and URL opener. Reading and applying are separate steps, and an absent value
 * leaves its setting untouched.
 */
#include "platform/automation_overrides.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/shell.hpp"

namespace pelmora::platform {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so it cannot blank out a build setting.
    if (!value || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

AutomationOverrides read_automation_overrides() {
    AutomationOverrides overrides;
    overrides.identity_provider_domain = variable("PELMORA_AUTOMATION_IDENTITY_PROVIDER");
    overrides.identity_provider_ca_file = variable("PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE");
    overrides.oauth_client_id = variable("PELMORA_AUTOMATION_OAUTH_CLIENT_ID");
    overrides.analysis_service_base_url = variable("PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL");
    overrides.url_opener = variable("PELMORA_AUTOMATION_URL_OPENER");
    if (auto limit = variable("PELMORA_AUTOMATION_TOKEN_REQUEST_LIMIT_MS")) {
        char* end = nullptr;
        long milliseconds = std::strtol(limit->c_str(), &end, 10);
        // The whole text must be a positive number: "1500" is taken, while "1500ms" (the parse
        // stops at "m"), "0" and "-5" are ignored without a message.
        if (*end == '\0' && milliseconds > 0) overrides.token_request_limit = std::chrono::milliseconds(milliseconds);
    }
    return overrides;
}

void apply_automation_overrides(const AutomationOverrides& overrides, AppHandle& app) {
    Settings& settings = app.settings;
    if (overrides.identity_provider_domain) settings.identity_provider_domain = *overrides.identity_provider_domain;
    if (overrides.identity_provider_ca_file) settings.identity_provider_ca_file = *overrides.identity_provider_ca_file;
    if (overrides.oauth_client_id) settings.oauth_client_id = *overrides.oauth_client_id;
    if (overrides.analysis_service_base_url) settings.analysis_service_base_url = *overrides.analysis_service_base_url;
    if (overrides.token_request_limit) {
        settings.token_request_limit = *overrides.token_request_limit;
        // Connecting may not take longer than the whole request. With a limit of 2000 ms, a
        // connect limit of 5000 becomes 2000 and one of 1000 stays.
        settings.token_connect_limit = std::min(settings.token_connect_limit, *overrides.token_request_limit);
    }
    if (overrides.url_opener) {
        // The program name is copied into the closure, which can be called after the overrides are
        // gone.
        app.open_url = [program = *overrides.url_opener](const std::string& url, OpenerFailed on_failure) {
            return open_with_program(program, url, std::move(on_failure));
        };
    }
}

}  // namespace pelmora::platform
